#pragma once
// Pieces of the window shell that need no display: address checks, request
// decoding and download naming.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sorvel/router.hpp"

namespace sorvel::app {

inline constexpr std::string_view kScheme = "sorvel";
inline constexpr std::string_view kOrigin = "sorvel://localhost";
inline constexpr std::string_view kStartPage = "sorvel://localhost/";
inline constexpr std::string_view kIpcPrefix = "/__ipc/";
inline constexpr std::string_view kPhotoPrefix = "/__photo/";

// True when the address belongs to the program's own origin.
bool isAppUri(std::string_view uri);

// Where a frame or window may navigate: the own origin, blank documents and the
// own origin's blob addresses. Everything else stays out of the web view.
bool navigationAllowed(std::string_view uri);

// The path of an own-origin address without query and fragment, still encoded;
// nullopt for any other address.
std::optional<std::string> appPath(std::string_view uri);

// Decodes %XX escapes; nullopt on a broken escape or an encoded NUL.
std::optional<std::string> percentDecode(std::string_view text);

// One message of the page's script handler: {"cmd": "...", "args": "<JSON text>"}.
// Throws CommandError with a plain text when the message is not of that form.
Invocation invocationFromMessage(std::string_view messageText);

// A POST to /__ipc/<command>: the body stays raw; JSON bodies also become the args.
// Throws CommandError when the arguments cannot be read.
Invocation invocationFromRequest(std::string command, std::string_view contentType,
                                 std::string body, std::map<std::string, std::string> headers);

// The script that hands one channel event to the page's bridge.
std::string emitScript(std::uint64_t channel, const json& payload);

// A file name for a download in `dir` that names no existing file: the suggested
// name made safe, then "name (1).ext", "name (2).ext", ...
std::filesystem::path uniqueDownloadPath(
    const std::filesystem::path& dir, std::string_view suggested,
    const std::function<bool(const std::filesystem::path&)>& taken);

}  // namespace sorvel::app
