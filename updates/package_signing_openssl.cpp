/*
 * Signs bytes with a P-256 private key given as PEM text, derives the public half, makes new keys
 * and writes a public key as hex. Signing and deriving start from the same loader, which turns
 * away other key types and curves. OpenSSL's objects sit in owning pointers, so early returns
 * release them. A signature leaves as r and s side by side, 32 bytes each, and not as the DER that
 * OpenSSL produces.
 */
#include <openssl/bio.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "updates/package_signing.h"

namespace {

struct Free {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
  void operator()(ECDSA_SIG* p) const { ECDSA_SIG_free(p); }
  void operator()(BIO* p) const { BIO_free(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

constexpr size_t CoordinateBytes = 32;

Owned<EVP_PKEY> privateKeyOf(std::string_view pem) {
  // The BIO reads the caller's bytes in place, so pem must outlive it; both uses end within this
  // function.
  Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  Owned<EVP_PKEY> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
  if (!key || !EVP_PKEY_is_a(key.get(), "EC")) return nullptr;
  char group[32] = {};
  size_t length = 0;
  // "EC" covers many curves, and prime256v1 is OpenSSL's name for P-256. A key on secp384r1 would
  // give numbers too long for the 32-byte halves.
  if (EVP_PKEY_get_utf8_string_param(key.get(), OSSL_PKEY_PARAM_GROUP_NAME, group, sizeof group, &length) !=
          1 ||
      std::string_view(group, length) != "prime256v1") {
    return nullptr;
  }
  return key;
}

}  // namespace

std::optional<PackageSignature> signPackage(std::string_view signedPart, std::string_view privateKeyPem) {
  const Owned<EVP_PKEY> key = privateKeyOf(privateKeyPem);
  Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) {
    return std::nullopt;
  }
  size_t length = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(signedPart.data());
  // The first call gives an upper bound for the DER length and the second sets the true one. The
  // buffer may thus end in unused bytes, which is why the decoder below is given length and not
  // der.size().
  if (EVP_DigestSign(ctx.get(), nullptr, &length, data, signedPart.size()) != 1) return std::nullopt;
  std::basic_string<unsigned char> der(length, 0);
  if (EVP_DigestSign(ctx.get(), der.data(), &length, data, signedPart.size()) != 1) {
    return std::nullopt;
  }
  const unsigned char* in = der.data();
  Owned<ECDSA_SIG> sig(d2i_ECDSA_SIG(nullptr, &in, static_cast<long>(length)));
  if (!sig) return std::nullopt;
  PackageSignature out{};
  // Pads with zeros in front, so an r of 31 bytes still fills 32 and s starts at byte 32. A number
  // that does not fit gives -1.
  if (BN_bn2binpad(ECDSA_SIG_get0_r(sig.get()), out.data(), CoordinateBytes) < 0 ||
      BN_bn2binpad(ECDSA_SIG_get0_s(sig.get()), out.data() + CoordinateBytes, CoordinateBytes) < 0) {
    return std::nullopt;
  }
  return out;
}

std::optional<PackagePublicKey> publicKeyOfPrivate(std::string_view privateKeyPem) {
  const Owned<EVP_PKEY> key = privateKeyOf(privateKeyPem);
  PackagePublicKey out{};
  size_t length = 0;
  // The null test must come first, before key is handed to OpenSSL. A compressed point has 33
  // bytes and is refused by its length.
  if (!key ||
      EVP_PKEY_get_octet_string_param(key.get(), OSSL_PKEY_PARAM_PUB_KEY, out.data(), out.size(), &length) !=
          1 ||
      length != out.size() || out[0] != 0x04) {
    return std::nullopt;
  }
  return out;
}

std::string newPrivateKeyPem() {
  Owned<EVP_PKEY> key(EVP_EC_gen("P-256"));
  Owned<BIO> bio(BIO_new(BIO_s_mem()));
  // No cipher is passed, so the PEM text is unencrypted and whoever can read it holds the key.
  if (!key || !bio ||
      PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    return {};
  }
  char* text = nullptr;
  // The text belongs to the BIO and has no closing null, so it is copied by its length before the
  // BIO is freed.
  const long length = BIO_get_mem_data(bio.get(), &text);
  return std::string(text, static_cast<size_t>(length));
}

std::string publicKeyHex(const PackagePublicKey& key) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : key) {
    // High half first: 0x04 becomes "04", and 65 bytes become 130 digits, the form parseHexKey()
    // reads back.
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}
