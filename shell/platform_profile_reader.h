// A data-file reader that asks the platform's profile functions for every
// key (build option VELMORA_PLATFORM_PROFILE_READER), to measure what the
// project's own reader saves.
#pragma once
#include <memory>

#include "reader/data_file_reader.h"

// The reader when the program was built with the option, else nullptr.
std::unique_ptr<DataFileReader> platformProfileReaderIfBuilt();
