#include <glib.h>
#include <spawn.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform.hpp"
#include "shell_logic.hpp"

extern char** environ;

namespace sorvel::platform {

HostPaths userFolders(const std::string& identifier) {
  HostPaths paths = xdgHostPaths(identifier);
  // The desktop's own download folder (user-dirs.dirs) unless the environment names one.
  const char* env = std::getenv("XDG_DOWNLOAD_DIR");
  if (!(env && *env)) {
    if (const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD); dir && *dir)
      paths.download = dir;
  }
  return paths;
}

void prepareWebView() {
  // Without a GPU render node, GL runs on the CPU (llvmpipe), and WebKit painting its tiles
  // through it is far slower than its own CPU painter: scrolling a long list took twice the
  // frame time. A value set in the environment stays.
  if (!app::hasRenderNode("/dev/dri")) setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", 0);
  // The page's script engine, in the web process: its young-generation collections promote most
  // of the rows a long list draws and drops while it scrolls, and only a full collection frees
  // them, which an idle page never gets. Scrolling the stock list to its end left ~500 MiB behind,
  // still there a minute later; with full collections only it comes back, and frames are no slower.
  setenv("JSC_useGenerationalGC", "0", 0);
}

std::optional<std::string> webViewUnavailable() {
  // Replies to script messages need WebKitGTK 2.40; the library is loaded at run time.
  guint major = webkit_get_major_version(), minor = webkit_get_minor_version();
  if (major > 2 || (major == 2 && minor >= 40)) return std::nullopt;
  return "WebKitGTK " + std::to_string(major) + "." + std::to_string(minor) +
         " is too old; version 2.40 or newer is needed";
}

std::optional<std::string> startNewInstance() {
  const char* self = "/proc/self/exe";
  std::error_code ec;
  std::string name = std::filesystem::read_symlink(self, ec).string();
  if (ec) name = self;
  char* const argv[] = {name.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, self, nullptr, nullptr, argv, environ);
  if (rc != 0) return std::string("unable to start a new instance: ") + std::strerror(rc);
  return std::nullopt;
}

std::optional<std::string> startInstaller(const std::filesystem::path&,
                                          const std::vector<std::string>&) {
  return std::string("installing updates is not supported on this platform");
}

}  // namespace sorvel::platform
