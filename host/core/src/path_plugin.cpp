/*
 * Answers the path commands by working on path text, without asking whether the result exists.
 * baseDirectory() maps a numeric code to a folder taken from HostPaths or the environment, and
 * resolve_directory builds on it. The other commands join, split or normalise what they are given,
 * with resolve also starting from the process's current directory. Requests with no sensible
 * answer throw CommandError.
 */
#include "sorvel/path_plugin.hpp"

#include <cstdlib>

#include "sorvel/plugins.hpp"

namespace sorvel {

namespace {

// An unset, empty or relative value yields the fallback, which may itself be empty.
fs::path envDir(const char* name, const fs::path& fallback) {
  const char* v = std::getenv(name);
  if (v && *v && fs::path(v).is_absolute()) return fs::path(v);
  return fallback;
}

// Normalised, without a trailing separator, "." for nothing.
fs::path nonEmpty(fs::path p) {
  while (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  // Joining an empty list of parts leaves an empty path, answered as ".".
  return p.empty() ? fs::path(".") : p;
}

std::string pathArg(const Invocation& inv) { return requireString(inv.args, "path", inv.command); }

std::vector<std::string> pathsArg(const Invocation& inv) {
  Args args(inv);
  const json& v = args.field("paths");
  if (!v.is_array()) args.refuse("field `paths` must be an array of strings");
  std::vector<std::string> out;
  for (const json& item : v) {
    // One item of another type refuses the whole call, even when the rest are strings.
    if (!item.is_string()) args.refuse("field `paths` must be an array of strings");
    out.push_back(item.get<std::string>());
  }
  return out;
}

long long integerArg(const Invocation& inv, const char* name) { return Args(inv).integer(name); }

}  // namespace

// The codes are what callers send, so renumbering a case would silently hand them another folder.
// An unknown code and a known folder with no value both give nullopt.
std::optional<fs::path> baseDirectory(const HostPaths& paths, long long code) {
  const fs::path& home = paths.home;
  // The shared data folder is the parent of the app's own: "/home/u/.local/share/app" gives
  // "/home/u/.local/share". The environment is asked only when appData is empty.
  fs::path dataHome = paths.appData.empty() ? envDir("XDG_DATA_HOME", home / ".local/share")
                                            : paths.appData.parent_path();
  fs::path out;
  switch (code) {
    case 1:
      out = envDir("XDG_MUSIC_DIR", home / "Music");
      break;
    case 2:
      out = paths.appCache.empty() ? fs::path() : paths.appCache.parent_path();
      break;
    case 3:
      out = paths.appConfig.empty() ? fs::path() : paths.appConfig.parent_path();
      break;
    case 4:
      out = dataHome;
      break;
    // Same folder as code 4: there is no separate local data folder here.
    case 5:
      out = dataHome;
      break;
    case 6:
      out = paths.document;
      break;
    case 7:
      out = paths.download;
      break;
    case 8:
      out = paths.picture;
      break;
    case 9:
      out = envDir("XDG_PUBLICSHARE_DIR", home / "Public");
      break;
    case 10:
      out = envDir("XDG_VIDEOS_DIR", home / "Videos");
      break;
    case 11:
      out = paths.resource;
      break;
    case 12:
      out = paths.temp;
      break;
    case 13:
      out = paths.appConfig;
      break;
    case 14:
      out = paths.appData;
      break;
    case 15:
      out = paths.appLocalData;
      break;
    case 16:
      out = paths.appCache;
      break;
    case 17:
      out = paths.appLog;
      break;
    case 18:
      out = paths.desktop;
      break;
    case 19:
      out = envDir("XDG_BIN_HOME", home / ".local/bin");
      break;
    case 20:
      out = dataHome / "fonts";
      break;
    case 21:
      out = home;
      break;
    case 22:
      // No fallback exists for the runtime folder, so without an absolute value the code has no
      // answer.
      out = envDir("XDG_RUNTIME_DIR", {});
      break;
    case 23:
      out = envDir("XDG_TEMPLATES_DIR", home / "Templates");
      break;
    default:
      return std::nullopt;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

void installPathPlugin(Router& router, const PluginContext& host) {
  // The handler runs long after this call, when the caller's context may be gone, so it captures
  // its own copy.
  const HostPaths paths = host.paths;
  router.add("plugin:path|resolve_directory", Exec::Inline, [paths](Invocation& inv) -> json {
    long long code = integerArg(inv, "directory");
    auto dir = baseDirectory(paths, code);
    if (!dir)
      throw CommandError("unknown path: no folder for directory code " + std::to_string(code));
    std::string sub = optionalString(inv.args, "path", inv.command);
    fs::path out = *dir;
    // Skips nonEmpty(), so a trailing separator in the given part survives in the reply, unlike in
    // join or normalize.
    if (!sub.empty()) out = (out / sub).lexically_normal();
    return out.string();
  });
  router.add("plugin:path|resolve", Exec::Inline, [](Invocation& inv) -> json {
    std::error_code ec;
    // If the current directory cannot be read, this is empty and the result is built from the
    // parts alone.
    fs::path out = fs::current_path(ec);
    for (const std::string& p : pathsArg(inv)) out /= p;  // an absolute part starts over
    return nonEmpty(out.lexically_normal()).string();
  });
  router.add("plugin:path|normalize", Exec::Inline, [](Invocation& inv) -> json {
    return nonEmpty(fs::path(pathArg(inv)).lexically_normal()).string();
  });
  // Unlike resolve, this has no starting folder, so relative parts stay relative: "a" and "../b"
  // give "b".
  router.add("plugin:path|join", Exec::Inline, [](Invocation& inv) -> json {
    fs::path out;
    for (const std::string& p : pathsArg(inv)) out /= p;
    return nonEmpty(out.lexically_normal()).string();
  });
  router.add("plugin:path|dirname", Exec::Inline, [](Invocation& inv) -> json {
    fs::path p(pathArg(inv));
    // "a" has no parent and "/" is its own parent; both are errors.
    if (!p.has_parent_path() || p.parent_path() == p)
      throw CommandError("Couldn't get the parent directory");
    return p.parent_path().string();
  });
  router.add("plugin:path|extname", Exec::Inline, [](Invocation& inv) -> json {
    fs::path ext = fs::path(pathArg(inv)).extension();
    if (ext.empty()) throw CommandError("Couldn't get the extension of the file");
    // Drops the dot: "x.tar.gz" gives "gz". A name like ".profile" has no extension and was
    // refused above, while "x." gives an empty string.
    return ext.string().substr(1);
  });
  router.add("plugin:path|basename", Exec::Inline, [](Invocation& inv) -> json {
    fs::path p(pathArg(inv));
    std::string name = p.filename().string();
    if (name.empty()) name = p.parent_path().filename().string();  // "a/b/"
    if (name.empty() || name == "/") throw CommandError("Couldn't get the basename");
    std::string ext = optionalString(inv.args, "ext", inv.command);
    // ext is matched as a plain ending, dot included: "photo.jpg" with ".jpg" keeps 9 - 4 = 5
    // characters, "photo". A name equal to ext is left whole rather than emptied.
    if (!ext.empty() && name.size() > ext.size() &&
        name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
      name.resize(name.size() - ext.size());
    return name;
  });
  router.add("plugin:path|is_absolute", Exec::Inline,
             [](Invocation& inv) -> json { return fs::path(pathArg(inv)).is_absolute(); });
}

}  // namespace sorvel
