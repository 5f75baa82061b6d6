#pragma once
// Pieces of the window shell that need no display: the command line, address checks,
// download naming and the choice of how the web view paints.
// What a request means is the request core's (sorvel/request_core.hpp).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sorvel/router.hpp"

namespace sorvel::app {

inline constexpr std::string_view kScheme = "sorvel";
inline constexpr std::string_view kOrigin = "sorvel://localhost";
inline constexpr std::string_view kStartPage = "sorvel://localhost/";

// The switch WebKitWebDriver gives the browser it starts by default (MiniBrowser); a program
// named as the session's browser gets the arguments its capabilities list, so the tests list it.
inline constexpr std::string_view kAutomationSwitch = "--automation";

// What the command line asks for.
struct LaunchOptions {
  // The window's web view may be driven by the WebDriver session that started the program.
  bool automation = false;
};

// Reads the arguments after the program's name. Throws std::invalid_argument naming the first
// one the program does not take, so a mistyped switch never starts a window that quietly
// ignores it.
LaunchOptions parseLaunchOptions(const std::vector<std::string_view>& args);

// True when the address belongs to the program's own origin.
bool isAppUri(std::string_view uri);

// Where a frame or window may navigate: the own origin, blank documents and the
// own origin's blob addresses. Everything else stays out of the web view.
bool navigationAllowed(std::string_view uri);

// The path and query of an own-origin address without its fragment, still encoded;
// nullopt for any other address.
std::optional<std::string> appTarget(std::string_view uri);

// The script that hands one channel event to the page's bridge.
std::string emitScript(std::uint64_t channel, const json& payload);

// A file name for a download in `dir` that names no existing file: the suggested
// name made safe, then "name (1).ext", "name (2).ext", ...
std::filesystem::path uniqueDownloadPath(
    const std::filesystem::path& dir, std::string_view suggested,
    const std::function<bool(const std::filesystem::path&)>& taken);

// True when `dri` (the kernel's /dev/dri) holds a GPU render node.
bool hasRenderNode(const std::filesystem::path& dri);

}  // namespace sorvel::app
