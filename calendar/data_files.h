// The reader in force for the data files: the project's own reader on the
// program directory unless another one is installed.
#pragma once
#include <cstdint>

#include "calendar/data_file_reader.h"

// The reader in force; by default the project's reader on programDirectory().
DataFileReader& dataFiles();
// Installs another reader (tests, the platform reader); nullptr restores the default.
void setDataFileReader(DataFileReader* reader);
// Counts the installations of readers, so that values derived from one
// reader are never taken for another's.
uint64_t dataFileReaderEpoch();

namespace data_files_detail {
inline uint64_t revision = 1;
}
// Changes at every installation of a reader and every announced change of a
// generation, so that a value derived from the files of a reader that
// announces its changes can be checked with one load.
inline uint64_t dataFileRevision() { return data_files_detail::revision; }

// What a value derived from one data file was derived from.
struct DataFileStamp {
  DataFileReader* reader = nullptr;
  uint64_t epoch = 0;
  uint64_t generation = 0;
  uint64_t revision = 0;  // dataFileRevision() when last found current
  bool announced = false;  // the reader announces its changes
};
// The stamp of file as the reader in force has it now.
DataFileStamp currentDataFileStamp(DataFile file);
// Whether a value stamped so is still current: one comparison for a reader
// that announces its changes, else its generation is asked (and the stamp's
// revision renewed when it still holds).
bool stampHoldsByGeneration(DataFileStamp& stamp, DataFile file);
inline bool stampHolds(DataFileStamp& stamp, DataFile file) {
  if (stamp.announced && stamp.revision == dataFileRevision()) return true;
  return stampHoldsByGeneration(stamp, file);
}
