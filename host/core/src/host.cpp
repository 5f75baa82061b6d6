#include "sorvel/host.hpp"

#include <malloc.h>

#include "sorvel/sql_plugin.hpp"

namespace sorvel {

namespace {

// A large select reply is several megabytes of text, made and dropped at every read of a long
// list. Taking such blocks from the heap and keeping freed memory mapped lets the next reply
// reuse pages that are already there: handing them back and faulting them in again each time
// cost more than writing the text itself.
void keepLargeBlocksMapped() {
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);  // the largest the allocator takes
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

}  // namespace

Host::Host(AppConfig config, HostPaths paths, ProcessControl process, std::size_t workers)
    : config_(std::move(config)), paths_(std::move(paths)), outer_(std::move(process)) {
  keepLargeBlocksMapped();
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
