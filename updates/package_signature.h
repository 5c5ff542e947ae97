// Checks a package's signature against a P-256 public key: OpenSSL's
// libcrypto in the native build (tests and tools), the system's CNG
// (bcrypt) in the Windows program. No cryptography of the project's own.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "updates/data_package.h"

// An uncompressed P-256 point: 0x04, then X and Y, 32 bytes each.
using PackagePublicKey = std::array<uint8_t, 65>;

// True only when signature is a valid ECDSA signature of SHA-256(signedPart)
// by key.
bool packageSignatureValid(std::string_view signedPart, const PackageSignature& signature,
                           const PackagePublicKey& key);
