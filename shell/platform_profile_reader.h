// A data-file reader that asks the platform's profile functions for every
// key and keeps nothing (build option VELMORA_PLATFORM_PROFILE_READER), to
// measure what the project's own reader saves.
#pragma once

// Installs the reader when the program was built with the option.
void installPlatformProfileReaderIfBuilt();
