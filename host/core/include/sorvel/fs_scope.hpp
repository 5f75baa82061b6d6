#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvel {

namespace fs = std::filesystem;

// The folders the file commands may touch: each folder itself and everything below it.
class FsScope {
 public:
  // `root` is $APPLOCALDATA; `patterns` are "$APPLOCALDATA/<folder>/**".
  FsScope(fs::path root, const std::vector<std::string>& patterns);

  // Resolves `path` (already decoded) against `base` and checks it. Returns the normalised
  // absolute path, or nullopt when it lies outside the scope. An absolute `path` is taken as
  // is and must lie inside the scope itself.
  std::optional<fs::path> resolve(const fs::path& base, std::string_view path) const;

  // True when the absolute, normalised `p` lies inside the scope, also after following every
  // symbolic link of its deepest existing ancestor.
  bool contains(const fs::path& p) const;

  const std::vector<fs::path>& folders() const { return folders_; }

 private:
  fs::path root_;
  std::vector<fs::path> folders_;  // absolute, normalised
};

// "forbidden path: <path>"
std::string forbiddenPath(std::string_view path);

}  // namespace sorvel
