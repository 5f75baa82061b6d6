#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sorvel/host_paths.hpp"
#include "sorvel/minisign.hpp"
#include "sorvel/router.hpp"

namespace sorvel {

struct UpdaterOptions {
  std::vector<std::string> endpoints;  // HTTPS addresses of the manifest
  std::string pubkey;                  // Base64 of a minisign public-key file
  std::string currentVersion;
  std::string target = "linux-x86_64";  // key of the manifest's "platforms"
  fs::path executable;                  // the file that an install replaces
  // Tests only: a CA file to trust for the loopback server. Verification stays on.
  std::string caBundle;
};

// Checks, downloads, verifies and installs updates. The routes keep it alive.
class Updater : public std::enable_shared_from_this<Updater> {
 public:
  explicit Updater(UpdaterOptions options);

  // null, or the pending update's metadata {rid, currentVersion, version, date, body, rawJson}.
  json check();
  // Fetches the update of `rid`, sending Started/Progress/Finished on `emit`, then verifies
  // its signature and keeps the verified bytes for install.
  void download(std::uint64_t rid, const std::function<void(const json&)>& emit);
  // Replaces the program's file with the verified bytes of `rid`.
  void install(std::uint64_t rid);

  void addRoutes(Router& router);

 private:
  struct Pending {
    std::string version;
    std::string url;
    std::string signature;
    std::shared_ptr<const std::string> verified;  // set once the signature holds
  };
  Pending pending(std::uint64_t rid);
  void installBytes(const std::string& bytes);

  UpdaterOptions options_;
  std::optional<MinisignPublicKey> key_;
  std::string keyError_;
  std::mutex mu_;
  std::map<std::uint64_t, Pending> pending_;
  std::uint64_t nextRid_ = 1;
};

}  // namespace sorvel
