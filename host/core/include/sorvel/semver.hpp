#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvel {

// A semantic version (2.0.0): MAJOR.MINOR.PATCH[-PRE][+BUILD].
struct SemVer {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre;  // dot-separated identifiers; empty for a release
  std::string build;             // ignored in comparisons

  static std::optional<SemVer> parse(std::string_view text);
};

// Precedence order: <0, 0, >0. Build metadata does not count.
int compare(const SemVer& a, const SemVer& b);

}  // namespace sorvel
