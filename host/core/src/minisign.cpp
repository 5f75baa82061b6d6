/*
 * Reads minisign public keys and checks signatures made with them, using OpenSSL for Ed25519 and
 * BLAKE2b-512. MinisignPublicKey::parse() reduces the key text to an id and a 32-byte key.
 * minisignVerify() then takes the signature text apart by line position and makes two checks: one
 * over the data, one over the first signature joined with the trusted comment. A malformed text or
 * a failed check throws, so a returned comment means both checks passed.
 */
#include "sorvel/minisign.hpp"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace sorvel {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet. It gives -1 for "=" as well, so base64Decode() has to deal with padding
// before calling it.
int b64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Lines without their line breaks ("\n" or "\r\n").
std::vector<std::string_view> lines(std::string_view text) {
  // The views point into text, which must outlive them. Empty lines in the middle are kept, so
  // callers can rely on positions; a final line break adds no extra line.
  std::vector<std::string_view> out;
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (nl == text.npos) break;
    text.remove_prefix(nl + 1);
  }
  return out;
}

struct PkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};

// sig must point at 64 readable bytes. A key or context that OpenSSL cannot set up counts as a
// failed check.
bool ed25519Verify(const std::array<unsigned char, 32>& key, const unsigned char* sig,
                   std::string_view message) {
  std::unique_ptr<EVP_PKEY, PkeyFree> pkey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
  if (!pkey) return false;
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  // Ed25519 does its own hashing, so no digest is named here, and OpenSSL offers it only through
  // the one-call EVP_DigestVerify.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
    return false;
  return EVP_DigestVerify(ctx.get(), sig, 64,
                          reinterpret_cast<const unsigned char*>(message.data()),
                          message.size()) == 1;
}

// Returns the 64 raw bytes, not hex, because they are the message that gets verified.
std::string blake2b512(std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), out, &len, EVP_blake2b512(), nullptr) != 1 || len != 64)
    throw std::runtime_error("signature check failed: BLAKE2b-512 is not available");
  return std::string(reinterpret_cast<char*>(out), len);
}

}  // namespace

std::optional<std::string> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int j = 0; j < 4; ++j) {
      char c = text[i + j];
      if (c == '=') {
        // Padding only at the end, in the last two places.
        if (i + 4 != text.size() || j < 2) return std::nullopt;
        v[j] = 0;
        ++pad;
      } else {
        // Once a "=" was seen, only another may follow: "AA=A" is refused.
        if (pad) return std::nullopt;
        v[j] = b64Value(c);
        if (v[j] < 0) return std::nullopt;
      }
    }
    // "TWE=" gives 19, 22, 4, 0 and so 0x4D6100; with one pad the last byte is dropped, leaving
    // "Ma".
    unsigned triple = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<char>((triple >> 16) & 0xff));
    if (pad < 2) out.push_back(static_cast<char>((triple >> 8) & 0xff));
    if (pad < 1) out.push_back(static_cast<char>(triple & 0xff));
  }
  return out;
}

std::string base64Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    // Without the cast, a byte above 0x7f could sign-extend and overwrite the bits of the byte
    // before it.
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kAlphabet[n & 63] : '=');
  }
  return out;
}

MinisignPublicKey MinisignPublicKey::parse(std::string_view text) {
  auto ls = lines(text);
  std::string_view keyLine;
  for (auto l : ls) {
    if (l.empty() || l.rfind("untrusted comment:", 0) == 0) continue;
    keyLine = l;
    break;
  }
  auto raw = base64Decode(keyLine);
  // 42 bytes are 2 for the algorithm, 8 for the key id and 32 for the key. A text without a key
  // line decodes to nothing and fails here on its size.
  if (!raw || raw->size() != 42 || (*raw)[0] != 'E' || (*raw)[1] != 'd')
    throw std::runtime_error("the updater's public key is not a valid minisign public key");
  MinisignPublicKey k;
  std::copy(raw->begin() + 2, raw->begin() + 10, k.keyId.begin());
  std::copy(raw->begin() + 10, raw->end(), k.key.begin());
  return k;
}

std::string minisignVerify(const MinisignPublicKey& key, std::string_view signatureText,
                           std::string_view data) {
  auto ls = lines(signatureText);
  if (ls.size() < 4 || ls[0].rfind("untrusted comment:", 0) != 0)
    throw std::runtime_error("the update's signature is not a valid minisign signature");
  static constexpr std::string_view kTrusted = "trusted comment: ";
  if (ls[2].substr(0, kTrusted.size()) != kTrusted)
    throw std::runtime_error("the update's signature has no trusted comment");
  auto sig = base64Decode(ls[1]);
  auto global = base64Decode(ls[3]);
  // 74 bytes are 2 for the algorithm, 8 for the key id and 64 for the signature; the second
  // signature is bare.
  if (!sig || sig->size() != 74 || !global || global->size() != 64)
    throw std::runtime_error("the update's signature is not a valid minisign signature");
  bool prehashed;
  // "ED" signs the BLAKE2b-512 hash of the data, "Ed" the data itself. The two differ only in
  // case, so the comparison must stay exact.
  if (sig->compare(0, 2, "ED") == 0)
    prehashed = true;
  else if (sig->compare(0, 2, "Ed") == 0)
    prehashed = false;
  else
    throw std::runtime_error("the update's signature uses an unknown algorithm");
  // A differing id gets its own message; a matching one proves nothing until the signatures are
  // checked.
  if (std::memcmp(key.keyId.data(), sig->data() + 2, key.keyId.size()) != 0)
    throw std::runtime_error(
        "the update's signature was made with another key than the updater's public key");
  const auto* sigBytes = reinterpret_cast<const unsigned char*>(sig->data() + 10);
  bool ok = prehashed ? ed25519Verify(key.key, sigBytes, blake2b512(data))
                      : ed25519Verify(key.key, sigBytes, data);
  if (!ok) throw std::runtime_error("the update's signature does not match the downloaded file");
  std::string_view trusted = ls[2].substr(kTrusted.size());
  // Signing the comment together with the 64 signature bytes ties it to this one signature, so a
  // comment taken from another release does not pass.
  std::string globalMessage = sig->substr(10, 64) + std::string(trusted);
  if (!ed25519Verify(key.key, reinterpret_cast<const unsigned char*>(global->data()),
                     globalMessage))
    throw std::runtime_error("the update's trusted comment does not match its signature");
  return std::string(trusted);
}

}  // namespace sorvel
