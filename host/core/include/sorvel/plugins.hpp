#pragma once
// Every plugin installs its commands on the router; the Host calls these in order.
#include "sorvel/config.hpp"
#include "sorvel/host_paths.hpp"
#include "sorvel/process_control.hpp"
#include "sorvel/router.hpp"

namespace sorvel {

void installUpdaterPlugin(Router& router, const AppConfig& config, const HostPaths& paths,
                          const ProcessControl& process);
void installProcessPlugin(Router& router, const ProcessControl& process);
void installFsPlugin(Router& router, const AppConfig& config, const HostPaths& paths);
void installPathPlugin(Router& router, const AppConfig& config, const HostPaths& paths);

}  // namespace sorvel
