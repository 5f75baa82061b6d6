#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sorvel/config.hpp"
#include "sorvel/router.hpp"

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

// What the process plugin asks of the transport that owns the event loop.
struct ProcessControl {
  std::function<void(int code)> exit;  // end the loop, then exit with code
  std::function<void()> restart;       // start a new instance, then exit 0
};

class SqlPlugin;

// The host core: the router with every plugin registered in order
// updater, process, file system, SQL.
class Host {
 public:
  Host(AppConfig config, HostPaths paths, ProcessControl process, std::size_t workers = 4);
  ~Host();

  Router& router() { return *router_; }
  const AppConfig& config() const { return config_; }
  const HostPaths& paths() const { return paths_; }
  SqlPlugin& sql() { return *sql_; }

  // Joins the worker pool and closes every database pool. Idempotent.
  void shutdown();

 private:
  void shutdownPools();

  AppConfig config_;
  HostPaths paths_;
  ProcessControl outer_;    // the transport's own exit and restart
  ProcessControl process_;  // the same, closing the pools first
  std::unique_ptr<Router> router_;
  std::unique_ptr<SqlPlugin> sql_;
};

// Plugin installers (each in its own source file).
void installUpdaterPlugin(Router& router, const AppConfig& config, const HostPaths& paths,
                          const ProcessControl& process);
void installProcessPlugin(Router& router, const ProcessControl& process);
void installFsPlugin(Router& router, const AppConfig& config, const HostPaths& paths);
void installPathPlugin(Router& router, const AppConfig& config, const HostPaths& paths);

}  // namespace sorvel
