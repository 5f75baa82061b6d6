#pragma once
#include <optional>

#include "sorvel/host_paths.hpp"

namespace sorvel {

// The base-folder codes that the interface passes as `directory` and `baseDir`
// (1 Audio … 15 AppLocalData … 23 Template). Nullopt for an unknown code or a
// folder that this system does not have.
std::optional<fs::path> baseDirectory(const HostPaths& paths, long long code);

}  // namespace sorvel
