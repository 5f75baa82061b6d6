/*
 * Works out the app's folders from HOME, TMPDIR and the XDG variables, with a default for each
 * that is not usable. It only computes paths and creates no folders.
 */
#include <unistd.h>

#include <cstdlib>

#include "sorvel/host_paths.hpp"

namespace sorvel {

namespace {

fs::path envPath(const char* name, const fs::path& fallback) {
  const char* v = std::getenv(name);
  // XDG says relative values are invalid and must be ignored.
  if (v && *v && fs::path(v).is_absolute()) return fs::path(v);
  return fallback;
}

// An unreadable link gives an empty path, which xdgHostPaths() passes on as an empty resource
// folder.
fs::path selfExecutable() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

}  // namespace

HostPaths xdgHostPaths(const std::string& identifier) {
  HostPaths p;
  const char* homeEnv = std::getenv("HOME");
  p.home = homeEnv && *homeEnv ? fs::path(homeEnv) : fs::path("/");
  fs::path dataHome = envPath("XDG_DATA_HOME", p.home / ".local/share");
  fs::path configHome = envPath("XDG_CONFIG_HOME", p.home / ".config");
  fs::path cacheHome = envPath("XDG_CACHE_HOME", p.home / ".cache");
  p.appData = dataHome / identifier;
  // Deliberately equal to appData: both names lead to one folder.
  p.appLocalData = dataHome / identifier;
  p.appConfig = configHome / identifier;
  p.appCache = cacheHome / identifier;
  // Logs go below the state folder, by default "~/.local/state", then the identifier and "logs".
  p.appLog = envPath("XDG_STATE_HOME", p.home / ".local/state") / identifier / "logs";
  p.download = envPath("XDG_DOWNLOAD_DIR", p.home / "Downloads");
  p.desktop = envPath("XDG_DESKTOP_DIR", p.home / "Desktop");
  p.document = envPath("XDG_DOCUMENTS_DIR", p.home / "Documents");
  p.picture = envPath("XDG_PICTURES_DIR", p.home / "Pictures");
  p.temp = envPath("TMPDIR", "/tmp");
  p.executable = selfExecutable();
  p.resource = p.executable.empty() ? fs::path() : p.executable.parent_path();
  return p;
}

}  // namespace sorvel
