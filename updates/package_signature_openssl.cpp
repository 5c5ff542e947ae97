// The native check: OpenSSL's libcrypto.
#include <openssl/core_names.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <memory>

#include "updates/package_signature.h"

namespace {

// One overload for each OpenSSL type lets Owned pick the matching free function at compile time,
// so the early returns below need no cleanup of their own.
struct Free {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
  void operator()(ECDSA_SIG* p) const { ECDSA_SIG_free(p); }
  void operator()(OSSL_PARAM_BLD* p) const { OSSL_PARAM_BLD_free(p); }
  void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
  void operator()(BIGNUM* p) const { BN_free(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

// Builds the key object from the curve's name and the 65 raw bytes. Null stands for any failure,
// and packageSignatureValid() treats it as an invalid signature.
Owned<EVP_PKEY> publicKeyOf(const PackagePublicKey& key) {
  Owned<OSSL_PARAM_BLD> build(OSSL_PARAM_BLD_new());
  if (!build || !OSSL_PARAM_BLD_push_utf8_string(build.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0) ||
      !OSSL_PARAM_BLD_push_octet_string(build.get(), OSSL_PKEY_PARAM_PUB_KEY, key.data(), key.size())) {
    return nullptr;
  }
  // The push calls keep pointers to the strings and not copies, so key must still be alive when
  // this call gathers them.
  Owned<OSSL_PARAM> params(OSSL_PARAM_BLD_to_param(build.get()));
  Owned<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
  EVP_PKEY* made = nullptr;
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
      EVP_PKEY_fromdata(ctx.get(), &made, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
    return nullptr;
  }
  return Owned<EVP_PKEY>(made);
}

// r || s as the DER structure that OpenSSL verifies.
std::basic_string<unsigned char> derOf(const PackageSignature& signature) {
  Owned<ECDSA_SIG> sig(ECDSA_SIG_new());
  BIGNUM* r = BN_bin2bn(signature.data(), 32, nullptr);
  BIGNUM* s = BN_bin2bn(signature.data() + 32, 32, nullptr);
  // ECDSA_SIG_set0 takes over r and s when it succeeds, so they are freed by hand on the failure
  // path alone. BN_free accepts null.
  if (!sig || !r || !s || ECDSA_SIG_set0(sig.get(), r, s) != 1) {
    BN_free(r);
    BN_free(s);
    return {};
  }
  // With no output buffer the call just measures. The length varies, as DER drops leading zero
  // bytes and adds one before a high top bit; for two 32-byte numbers it is at most 72.
  const int length = i2d_ECDSA_SIG(sig.get(), nullptr);
  if (length <= 0) return {};
  std::basic_string<unsigned char> der(static_cast<size_t>(length), 0);
  // The encoder moves this pointer past what it wrote, so it gets a copy of the buffer's address.
  unsigned char* out = der.data();
  i2d_ECDSA_SIG(sig.get(), &out);
  return der;
}

}  // namespace

bool packageSignatureValid(std::string_view signedPart, const PackageSignature& signature,
                           const PackagePublicKey& key) {
  const Owned<EVP_PKEY> publicKey = publicKeyOf(key);
  const std::basic_string<unsigned char> der = derOf(signature);
  Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  if (!publicKey || der.empty() || !ctx ||
      EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, publicKey.get()) != 1) {
    return false;
  }
  // The result is 1 for a match, 0 for a mismatch and may be negative for an error. Comparing with
  // 1 keeps an error from counting as true.
  return EVP_DigestVerify(ctx.get(), der.data(), der.size(),
                          reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size()) == 1;
}
