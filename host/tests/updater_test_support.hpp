/*
 * Produces public keys and signature files in minisign's text form for the updater tests. The
 * constructor fixes the key pair and the key id; the public key line and each signature then carry
 * that same id, which lets a verifier tell a foreign key from a bad signature.
 */
#pragma once
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "sorvel/minisign.hpp"

namespace sorvel::testing {

// A throwaway Ed25519 key that signs the way the minisign tool does.
class TestSigner {
 public:
  explicit TestSigner(std::string keyId = "") {
    pkey_.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!pkey_) throw std::runtime_error("keygen failed");
    std::size_t len = pub_.size();
    EVP_PKEY_get_raw_public_key(pkey_.get(), pub_.data(), &len);
    // Without a given id, the first eight bytes of the public key serve, so separate signers get
    // different ids.
    if (keyId.empty()) keyId = std::string(reinterpret_cast<char*>(pub_.data()), 8);
    keyId_ = keyId.substr(0, 8);
  }

  std::string keyLine() const {
    return base64Encode("Ed" + keyId_ +
                        std::string(reinterpret_cast<const char*>(pub_.data()), 32));
  }
  // Base64 of the public-key file, as the configuration holds it.
  std::string pubkeyBase64() const {
    return base64Encode("untrusted comment: minisign public key\n" + keyLine() + "\n");
  }

  std::string rawSign(const std::string& message) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char sig[64];
    std::size_t len = sizeof sig;
    // Ed25519 takes no separate digest, so that argument is null and the message is signed in one
    // call.
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, pkey_.get());
    EVP_DigestSign(ctx.get(), sig, &len, reinterpret_cast<const unsigned char*>(message.data()),
                   message.size());
    return std::string(reinterpret_cast<char*>(sig), 64);
  }

  // The signature file's text.
  std::string sign(const std::string& data, bool prehashed = true,
                   const std::string& trusted = "timestamp:1767225600\tfile:update.bin") const {
    std::string message = data;
    // The prehashed form signs the 64-byte BLAKE2b digest and is tagged ED; the legacy form signs
    // the data itself and is tagged Ed.
    if (prehashed) {
      unsigned char out[64];
      unsigned int n = 0;
      EVP_Digest(data.data(), data.size(), out, &n, EVP_blake2b512(), nullptr);
      message.assign(reinterpret_cast<char*>(out), n);
    }
    std::string sig = rawSign(message);
    // Covers the raw signature followed by the comment text, without its "trusted comment: "
    // label.
    std::string global = rawSign(sig + trusted);
    return "untrusted comment: signature from minisign secret key\n" +
           base64Encode(std::string(prehashed ? "ED" : "Ed") + keyId_ + sig) +
           "\ntrusted comment: " + trusted + "\n" + base64Encode(global) + "\n";
  }

 private:
  struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  };
  std::unique_ptr<EVP_PKEY, Free> pkey_;
  std::array<unsigned char, 32> pub_{};
  std::string keyId_;
};

}  // namespace sorvel::testing
