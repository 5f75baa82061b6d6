#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorvel {

// Strict standard Base64 (padding required, no whitespace). Nullopt on anything else.
std::optional<std::string> base64Decode(std::string_view text);
std::string base64Encode(std::string_view bytes);

struct MinisignPublicKey {
  std::array<unsigned char, 8> keyId{};
  std::array<unsigned char, 32> key{};

  // Accepts the key file's text (comment line + key line) or the key line alone.
  // Throws std::runtime_error with a clear text when it is malformed.
  static MinisignPublicKey parse(std::string_view text);
};

// Checks a minisign signature file's text against `data`: the key id, the Ed25519
// signature (prehashed "ED" = BLAKE2b-512 of the data, or legacy "Ed") and the global
// signature over the signature and its trusted comment. Throws std::runtime_error with
// the reason when anything fails; returns the trusted comment when all holds.
std::string minisignVerify(const MinisignPublicKey& key, std::string_view signatureText,
                           std::string_view data);

}  // namespace sorvel
