// The reader in force for the data files: the project's own reader on the
// program directory unless another one is installed.
#include "calendar/data_files.h"

#include "calendar/profile_file.h"
#include "calendar/program_directory.h"

namespace {
DataFileReader* installedReader = nullptr;
uint64_t readerEpoch = 1;
std::u16string personalPath;
}

const std::u16string& personalFilePath() { return personalPath; }

void setPersonalFilePath(std::u16string path) { personalPath = std::move(path); }

DataFileReader& dataFiles() {
  if (installedReader != nullptr) return *installedReader;
  static ProfileFileReader programFiles(programDirectory());
  return programFiles;
}

void setDataFileReader(DataFileReader* reader) {
  installedReader = reader;
  ++readerEpoch;
}

uint64_t dataFileReaderEpoch() { return readerEpoch; }
