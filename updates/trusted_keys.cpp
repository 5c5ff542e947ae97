/*
 * Returns the built-in keys as a view, and the shipped version.
 */
#include "updates/trusted_keys.h"

#include "velmora_data_keys.h"

std::span<const PackagePublicKey> trustedDataKeys() { return BuiltInDataKeys; }

int64_t shippedDataVersion() { return ShippedDataVersion; }
