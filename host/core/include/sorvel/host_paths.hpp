#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sorvel {

namespace fs = std::filesystem;

// The folders the host knows. On Linux the roaming and local application-data
// folders both map to $XDG_DATA_HOME/<identifier>.
struct HostPaths {
  fs::path appData;       // roaming application data of the identifier (database)
  fs::path appLocalData;  // local application data of the identifier (photos, backups)
  fs::path appConfig;
  fs::path appCache;
  fs::path appLog;
  fs::path home;
  fs::path download;
  fs::path desktop;
  fs::path document;
  fs::path picture;
  fs::path temp;
  fs::path executable;  // the running program's own file
  fs::path resource;
};

HostPaths xdgHostPaths(const std::string& identifier);

// For the transports' photo addresses: the canonical file when the decoded absolute path
// names a regular file inside appLocalData/photos (links followed and checked), else nullopt.
std::optional<fs::path> resolvePhotoFile(const HostPaths& paths,
                                         std::string_view uriDecodedAbsolutePath);

}  // namespace sorvel
