/*
 * Decides from plain strings and paths which arguments and addresses the shell accepts and what a
 * download is called. Both navigationAllowed and appTarget rest on isAppUri, so a change to the
 * origin test moves them together. Nothing is kept between calls, and only hasRenderNode reads the
 * disk: uniqueDownloadPath asks its caller through `taken`.
 */
#include "shell_logic.hpp"

#include <stdexcept>

namespace sorvel::app {

namespace fs = std::filesystem;

LaunchOptions parseLaunchOptions(const std::vector<std::string_view>& args) {
  LaunchOptions options;
  for (std::string_view arg : args) {
    if (arg == kAutomationSwitch)
      options.automation = true;
    else
      throw std::invalid_argument("unknown argument: " + std::string(arg));
  }
  return options;
}

bool isAppUri(std::string_view uri) {
  if (!uri.starts_with(kOrigin)) return false;
  std::string_view rest = uri.substr(kOrigin.size());
  return rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#';
}

bool navigationAllowed(std::string_view uri) {
  if (uri.empty() || uri == "about:blank" || uri == "about:srcdoc") return true;
  if (uri.starts_with("blob:")) return isAppUri(uri.substr(5));
  return isAppUri(uri);
}

std::optional<std::string> appTarget(std::string_view uri) {
  if (!isAppUri(uri)) return std::nullopt;
  std::string_view rest = uri.substr(kOrigin.size());
  rest = rest.substr(0, rest.find('#'));
  if (rest.empty() || rest[0] != '/') return "/" + std::string(rest);
  return std::string(rest);
}

std::string emitScript(std::uint64_t channel, const json& payload) {
  return "window.__SORVEL_EMIT__(" + std::to_string(channel) + "," + dumpJson(payload) + ");";
}

fs::path uniqueDownloadPath(const fs::path& dir, std::string_view suggested,
                            const std::function<bool(const fs::path&)>& taken) {
  // Keep only the last component and drop characters no file name should carry.
  std::string_view base = suggested;
  if (auto cut = base.find_last_of("/\\"); cut != std::string_view::npos)
    base = base.substr(cut + 1);
  std::string name;
  // Without the cast, UTF-8 bytes above 0x7f would be negative where char is signed and be dropped
  // as control characters.
  for (char c : base)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) name.push_back(c);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  if (name.empty()) name = "download";

  std::string stem = name, ext;
  // A dot in first place starts no extension, so ".hidden" stays whole.
  if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
    stem = name.substr(0, dot);
    ext = name.substr(dot);
  }
  fs::path candidate = dir / name;
  for (int n = 1; taken(candidate); ++n)
    candidate = dir / (stem + " (" + std::to_string(n) + ")" + ext);
  return candidate;
}

bool hasRenderNode(const std::filesystem::path& dri) {
  std::error_code ec;
  // A missing folder sets `ec`, so the loop is skipped and the answer is false.
  for (std::filesystem::directory_iterator it(dri, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().starts_with("renderD")) return true;
  return false;
}

}  // namespace sorvel::app
