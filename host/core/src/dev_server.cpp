#include "sorvel/dev_server.hpp"

#include <cstring>

namespace sorvel::devserver {

bool enabled(bool debugBuild, const char* setting) {
  return debugBuild && setting && std::strcmp(setting, "1") == 0;
}

std::optional<std::string> addressFor(std::string_view pathAndQuery) {
  if (pathAndQuery.empty() || pathAndQuery[0] != '/') return std::nullopt;
  // "//host" is a path here, but a careless join elsewhere could read it as an authority.
  if (pathAndQuery.size() > 1 && (pathAndQuery[1] == '/' || pathAndQuery[1] == '\\'))
    return std::nullopt;
  for (char c : pathAndQuery) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f || c == '\\' || c == '#') return std::nullopt;
  }
  return std::string(kOrigin) + std::string(pathAndQuery);
}

}  // namespace sorvel::devserver
