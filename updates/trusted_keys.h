// The public keys built into the program for calendar data packages: the
// build setting VELMORA_DATA_PUBLIC_KEY, and a test build's extra key (CMake
// option VELMORA_EXTRA_DATA_KEY, set only by the end-to-end tests' build).
// None at all in a build that names no key.
#pragma once
#include <span>

#include "updates/package_signature.h"

std::span<const PackagePublicKey> trustedDataKeys();
// The version of the data files shipped beside the program.
int64_t shippedDataVersion();
