/*
 * Decides whether a path lies inside one of a few folders below a root. The constructor turns
 * patterns into absolute folders once; contains() then judges a path twice, first by its text and
 * then by where its links lead. resolve() prepares the normalised absolute path that contains()
 * works on, so raw input should enter there. resolvePhotoFile() runs the same check with a fixed
 * photos folder and accepts only an existing regular file.
 */
#include "sorvel/fs_scope.hpp"

#include "sorvel/host_paths.hpp"
#include "sorvel/router.hpp"

namespace sorvel {

namespace {

// "a/b/" -> "a/b": a trailing separator must not add an empty component.
fs::path withoutTrailingSeparator(fs::path p) {
  while (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

// Component-wise: "photos-evil" is not below "photos".
bool isWithin(const fs::path& p, const fs::path& dir) {
  auto pi = p.begin();
  for (auto di = dir.begin(); di != dir.end(); ++di, ++pi) {
    if (pi == p.end() || *pi != *di) return false;
  }
  // Running out of dir's components first means p is dir itself or lies below it, so a folder
  // counts as inside itself.
  return true;
}

}  // namespace

std::string forbiddenPath(std::string_view path) { return "forbidden path: " + printable(path); }

FsScope::FsScope(fs::path root, const std::vector<std::string>& patterns)
    : root_(withoutTrailingSeparator(root.lexically_normal())) {
  static constexpr std::string_view kPrefix = "$APPLOCALDATA/";
  static constexpr std::string_view kSuffix = "/**";
  for (const std::string& pat : patterns) {
    std::string_view v = pat;
    // Only the folder form is understood; anything else grants nothing.
    if (v.size() <= kPrefix.size() + kSuffix.size() || v.substr(0, kPrefix.size()) != kPrefix ||
        v.substr(v.size() - kSuffix.size()) != kSuffix)
      continue;
    fs::path rel(std::string(v.substr(kPrefix.size(), v.size() - kPrefix.size() - kSuffix.size())));
    rel = rel.lexically_normal();
    // After normalising, a climb out of the root shows as a leading "..", and "a/.." becomes ".",
    // which would grant the whole root. An absolute rel would replace root_ in the join below.
    if (rel.empty() || rel.is_absolute() || rel == "." || *rel.begin() == "..") continue;
    if (std::string(v).find('*', kPrefix.size()) != v.size() - 2) continue;
    folders_.push_back(withoutTrailingSeparator(root_ / rel));
  }
}

bool FsScope::contains(const fs::path& p) const {
  if (!p.is_absolute()) return false;
  bool lexical = false;
  for (const auto& f : folders_) lexical = lexical || isWithin(p, f);
  if (!lexical) return false;

  // Follow the links of the deepest part that exists and check again.
  std::error_code ec;
  fs::path existing = p;
  // symlink_status does not follow the last link, so a link with a missing target stops the walk
  // here instead of being passed over in favour of its parent.
  while (!fs::exists(fs::symlink_status(existing, ec))) {
    if (!existing.has_relative_path()) return false;
    existing = existing.parent_path();
  }
  if (!fs::exists(fs::status(existing, ec))) return false;  // a dangling link
  fs::path real = fs::canonical(existing, ec);
  if (ec) return false;
  real = (real / p.lexically_relative(existing)).lexically_normal();
  // When all of p exists, the relative tail is ".", and normalising "/d/photos/." leaves a
  // trailing separator that would add an empty component.
  real = withoutTrailingSeparator(real);

  // The folders' own names are not followed: a photos folder that is a link points elsewhere.
  fs::path realRoot = fs::weakly_canonical(root_, ec);
  if (ec) return false;
  for (const auto& f : folders_) {
    // real has its links resolved, so the root must be resolved too; otherwise a root reached
    // through a link might not match its own files.
    fs::path realFolder = withoutTrailingSeparator((realRoot / f.lexically_relative(root_)));
    if (isWithin(real, realFolder)) return true;
  }
  return false;
}

std::optional<fs::path> FsScope::resolve(const fs::path& base, std::string_view path) const {
  // System calls end a path at the first NUL, so the text checked and the file opened could
  // differ.
  if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
  fs::path given{std::string(path)};
  fs::path p;
  if (given.is_absolute()) {
    p = given;
  } else {
    if (base.empty() || !base.is_absolute()) return std::nullopt;
    p = base / given;
  }
  // Must come before contains(): by components alone, "/d/photos/../x" would pass as being below
  // "/d/photos".
  p = withoutTrailingSeparator(p.lexically_normal());
  if (!contains(p)) return std::nullopt;
  return p;
}

std::optional<fs::path> resolvePhotoFile(const HostPaths& paths,
                                         std::string_view uriDecodedAbsolutePath) {
  if (paths.appLocalData.empty()) return std::nullopt;
  FsScope scope(paths.appLocalData, {"$APPLOCALDATA/photos/**"});
  fs::path given{std::string(uriDecodedAbsolutePath)};
  if (!given.is_absolute()) return std::nullopt;
  auto p = scope.resolve({}, uriDecodedAbsolutePath);
  if (!p) return std::nullopt;
  std::error_code ec;
  // The caller gets the path with its links resolved. The type test also turns away folders,
  // including the photos folder itself, which the scope accepts.
  fs::path real = fs::canonical(*p, ec);
  if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
  return real;
}

}  // namespace sorvel
