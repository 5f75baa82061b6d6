#include "shell_logic.hpp"

#include <cctype>

namespace sorvel::app {

namespace fs = std::filesystem;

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

std::optional<std::string> appPath(std::string_view uri) {
  if (!isAppUri(uri)) return std::nullopt;
  std::string_view rest = uri.substr(kOrigin.size());
  if (auto cut = rest.find_first_of("?#"); cut != std::string_view::npos)
    rest = rest.substr(0, cut);
  if (rest.empty()) return std::string("/");
  return std::string(rest);
}

std::optional<std::string> percentDecode(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    char decoded = static_cast<char>(hi * 16 + lo);
    if (decoded == '\0') return std::nullopt;
    out.push_back(decoded);
    i += 2;
  }
  return out;
}

Invocation invocationFromMessage(std::string_view messageText) {
  json msg = json::parse(messageText, nullptr, false);
  if (msg.is_discarded() || !msg.is_object())
    throw CommandError("invalid host message: expected a JSON object");
  auto cmd = msg.find("cmd");
  if (cmd == msg.end() || !cmd->is_string())
    throw CommandError("invalid host message: missing command name");
  auto args = msg.find("args");
  if (args == msg.end() || args->is_null()) return Invocation::fromJsonText(*cmd, "");
  if (!args->is_string())
    throw CommandError("invalid args for command " + cmd->get<std::string>() +
                       ": expected the arguments as JSON text");
  return Invocation::fromJsonText(*cmd, args->get_ref<const std::string&>());
}

Invocation invocationFromRequest(std::string command, std::string_view contentType,
                                 std::string body, std::map<std::string, std::string> headers) {
  std::string type(contentType.substr(0, contentType.find(';')));
  while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.pop_back();
  for (auto& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Invocation inv;
  if (type == "application/json")
    inv = Invocation::fromJsonText(std::move(command), body);
  else
    inv.command = std::move(command);
  inv.body = std::move(body);
  inv.headers = std::move(headers);
  return inv;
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
  for (char c : base)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) name.push_back(c);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  if (name.empty()) name = "download";

  std::string stem = name, ext;
  if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
    stem = name.substr(0, dot);
    ext = name.substr(dot);
  }
  fs::path candidate = dir / name;
  for (int n = 1; taken(candidate); ++n)
    candidate = dir / (stem + " (" + std::to_string(n) + ")" + ext);
  return candidate;
}

}  // namespace sorvel::app
