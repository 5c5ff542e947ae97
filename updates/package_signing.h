// The maintainers' side: signs a package with a P-256 private key read from
// PEM text (a file or the environment, never the repository). Native only,
// with OpenSSL's libcrypto.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "updates/data_package.h"
#include "updates/package_signature.h"

// The signature of signedPart, or nothing when the key is not a P-256
// private key or signing fails.
std::optional<PackageSignature> signPackage(std::string_view signedPart, std::string_view privateKeyPem);
// The public half of the key, as built into the program.
std::optional<PackagePublicKey> publicKeyOfPrivate(std::string_view privateKeyPem);
// A fresh key pair as PEM text (tests and the first key of the maintainers).
std::string newPrivateKeyPem();
// The key as the program's source writes it: 130 lowercase hex digits.
std::string publicKeyHex(const PackagePublicKey& key);
