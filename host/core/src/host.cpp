#include "sorvel/host.hpp"

#include "sorvel/sql_plugin.hpp"

namespace sorvel {

Host::Host(AppConfig config, HostPaths paths, ProcessControl process, std::size_t workers)
    : config_(std::move(config)), paths_(std::move(paths)), outer_(std::move(process)) {
  router_ = std::make_unique<Router>(Acl(config_.capability.permissions), workers);
  // Pools must be closed before the process ends, whichever way it ends.
  process_ = ProcessControl{[this](int code) {
                              shutdownPools();
                              if (outer_.exit) outer_.exit(code);
                            },
                            [this] {
                              shutdownPools();
                              if (outer_.restart) outer_.restart();
                            }};
  const PluginContext host{config_, paths_, process_};
  installUpdaterPlugin(*router_, host);
  installProcessPlugin(*router_, host);
  installFsPlugin(*router_, host);
  installPathPlugin(*router_, host);
  sql_ = installSqlPlugin(*router_, host);
}

Host::~Host() { shutdown(); }

void Host::shutdownPools() {
  if (sql_) sql_->closeAll();
}

void Host::shutdown() {
  if (router_) router_->shutdown();
  shutdownPools();
}

}  // namespace sorvel
