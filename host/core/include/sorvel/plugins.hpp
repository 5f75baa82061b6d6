#pragma once
// Every plugin has one shape: given the router and what the host knows, it installs its
// commands. The Host calls them in order.
#include <memory>

#include "sorvel/config.hpp"
#include "sorvel/host_paths.hpp"
#include "sorvel/process_control.hpp"
#include "sorvel/router.hpp"

namespace sorvel {

// What a plugin may use while it installs its commands; it outlives the router.
struct PluginContext {
  const AppConfig& config;
  const HostPaths& paths;
  const ProcessControl& process;
};

class SqlPlugin;

void installUpdaterPlugin(Router& router, const PluginContext& host);
void installProcessPlugin(Router& router, const PluginContext& host);
void installFsPlugin(Router& router, const PluginContext& host);
void installPathPlugin(Router& router, const PluginContext& host);
// The SQL plugin owns the database pools, so the caller keeps it to close them.
std::unique_ptr<SqlPlugin> installSqlPlugin(Router& router, const PluginContext& host);

}  // namespace sorvel
