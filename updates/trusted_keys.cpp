#include "updates/trusted_keys.h"

#include "velmora_data_keys.h"

std::span<const PackagePublicKey> trustedDataKeys() { return BuiltInDataKeys; }
