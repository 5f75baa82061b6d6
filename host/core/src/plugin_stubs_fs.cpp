// Placeholder until the file, path, updater and process commands land.
#include "sorvel/host.hpp"

namespace sorvel {
void installUpdaterPlugin(Router&, const AppConfig&, const HostPaths&, const ProcessControl&) {}
void installProcessPlugin(Router&, const ProcessControl&) {}
void installFsPlugin(Router&, const AppConfig&, const HostPaths&) {}
void installPathPlugin(Router&, const AppConfig&, const HostPaths&) {}
}  // namespace sorvel
