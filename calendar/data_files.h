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
