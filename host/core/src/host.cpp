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
  installUpdaterPlugin(*router_, config_, paths_, process_);
  installProcessPlugin(*router_, process_);
  installFsPlugin(*router_, config_, paths_);
  installPathPlugin(*router_, config_, paths_);
  sql_ = std::make_unique<SqlPlugin>(paths_.appData);
  sql_->registerMigrations(std::string(kDatabaseUrl), schemaMigrations());
  sql_->install(*router_);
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
