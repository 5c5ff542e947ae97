// A data-file reader that asks the platform's profile functions for every
// key (build option VELMORA_PLATFORM_PROFILE_READER), to measure what the
// project's own reader saves.
#pragma once
#include <memory>
#include <string>

#include "reader/data_file_reader.h"

// The reader of the files beside the program and the user's own file at
// personalPath (empty: none) when the program was built with the option,
// else nullptr. It keeps no state: the data's owner watches the stamps.
std::unique_ptr<DataFileReader> platformProfileReaderIfBuilt(const std::u16string& personalPath);
