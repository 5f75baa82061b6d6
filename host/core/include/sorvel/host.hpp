#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sorvel/config.hpp"
#include "sorvel/host_paths.hpp"
#include "sorvel/plugins.hpp"
#include "sorvel/process_control.hpp"
#include "sorvel/router.hpp"

namespace sorvel {

namespace fs = std::filesystem;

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

}  // namespace sorvel
