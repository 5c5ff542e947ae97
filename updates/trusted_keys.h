// The public keys built into the program for calendar data packages: those
// of updates/trusted-keys.txt, and a test build's extra key (CMake option
// VELMORA_EXTRA_DATA_KEY, set only by the end-to-end tests' build).
#pragma once
#include <span>

#include "updates/package_signature.h"

std::span<const PackagePublicKey> trustedDataKeys();
// The version of the data files shipped beside the program.
int64_t shippedDataVersion();
