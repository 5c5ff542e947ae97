// The Windows check: the system's CNG (bcrypt), ECDSA P-256 over SHA-256.
#include <windows.h>
#include <bcrypt.h>

#include <cstring>

#include "updates/package_signature.h"

namespace {

constexpr ULONG Sha256Bytes = 32;
constexpr ULONG CoordinateBytes = 32;

// NTSTATUS is signed: success and informational codes are zero or above, warnings and errors are
// negative.
bool succeeded(NTSTATUS status) { return status >= 0; }

// Owns one provider handle and closes it at the end of the scope. A failed open leaves null, which
// callers must test through get(). Copying is deleted because two owners would close the same
// handle twice.
class Algorithm {
 public:
  explicit Algorithm(LPCWSTR name) {
    if (!succeeded(BCryptOpenAlgorithmProvider(&handle_, name, nullptr, 0))) handle_ = nullptr;
  }
  ~Algorithm() {
    if (handle_ != nullptr) BCryptCloseAlgorithmProvider(handle_, 0);
  }
  Algorithm(const Algorithm&) = delete;
  Algorithm& operator=(const Algorithm&) = delete;
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

// SHA-256 through CNG's hash object (BCryptHash is newer than Windows 7).
bool sha256(std::string_view data, UCHAR (&digest)[Sha256Bytes]) {
  const Algorithm algorithm(BCRYPT_SHA256_ALGORITHM);
  BCRYPT_HASH_HANDLE hash = nullptr;
  if (algorithm.get() == nullptr ||
      !succeeded(BCryptCreateHash(algorithm.get(), &hash, nullptr, 0, nullptr, 0, 0))) {
    return false;
  }
  // The cast drops const only because the parameter is not declared const; the data is read, not
  // changed. A failed feed skips the finish.
  const bool ok = succeeded(BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(data.data())),
                                           static_cast<ULONG>(data.size()), 0)) &&
                  succeeded(BCryptFinishHash(hash, digest, Sha256Bytes, 0));
  // Runs on success and failure alike, and before the destructor of algorithm closes the provider
  // that the hash came from.
  BCryptDestroyHash(hash);
  return ok;
}

}  // namespace

bool packageSignatureValid(std::string_view signedPart, const PackageSignature& signature,
                           const PackagePublicKey& key) {
  // CNG's key blob has no place for this form byte, so it is checked here and skipped by the + 1
  // in the copy below.
  if (key[0] != 0x04) return false;
  UCHAR digest[Sha256Bytes];
  if (!sha256(signedPart, digest)) return false;
  const Algorithm algorithm(BCRYPT_ECDSA_P256_ALGORITHM);
  if (algorithm.get() == nullptr) return false;
  // BCRYPT_ECCPUBLIC_BLOB: the header, then X and Y.
  UCHAR blob[sizeof(BCRYPT_ECCKEY_BLOB) + 2 * CoordinateBytes];
  // The header is two ULONGs, the magic and the coordinate size, so the blob is 8 + 64 = 72 bytes.
  BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, CoordinateBytes};
  std::memcpy(blob, &header, sizeof header);
  std::memcpy(blob + sizeof header, key.data() + 1, 2 * CoordinateBytes);
  BCRYPT_KEY_HANDLE publicKey = nullptr;
  if (!succeeded(BCryptImportKeyPair(algorithm.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, &publicKey, blob,
                                     sizeof blob, 0))) {
    return false;
  }
  // CNG takes r and s as raw bytes one after the other, so the signature goes in without a DER
  // step. A status that is not a success counts as an invalid signature.
  const bool valid = succeeded(BCryptVerifySignature(publicKey, nullptr, digest, Sha256Bytes,
                                                     const_cast<PUCHAR>(signature.data()),
                                                     static_cast<ULONG>(signature.size()), 0));
  BCryptDestroyKey(publicKey);
  return valid;
}
