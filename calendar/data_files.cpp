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
  ++data_files_detail::revision;
}

void announceDataFileChange() { ++data_files_detail::revision; }

DataFileStamp currentDataFileStamp(DataFile file) {
  DataFileReader& reader = dataFiles();
  // The revision is taken first: a change announced while the generation is
  // asked for makes the stamp fail its next check.
  const uint64_t revision = dataFileRevision();
  return {&reader, readerEpoch, reader.generation(file), revision, reader.announcesChanges()};
}

bool stampHoldsByGeneration(DataFileStamp& stamp, DataFile file) {
  const DataFileStamp now = currentDataFileStamp(file);
  if (now.reader != stamp.reader || now.epoch != stamp.epoch || now.generation != stamp.generation) {
    return false;
  }
  stamp = now;
  return true;
}

uint64_t dataFileReaderEpoch() { return readerEpoch; }
