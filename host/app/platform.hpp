#pragma once
// What differs between operating systems. Only the Linux side lives here; the
// Windows side (WebView2 runtime lookup in the registry, known folders, starting an
// installer through the shell) implements the same declarations.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sorvel/host.hpp"

namespace sorvel::platform {

// The user's folders for this identifier.
HostPaths userFolders(const std::string& identifier);

// Settles how the web view paints and collects its garbage, before any thread or web view exists.
void prepareWebView();

// A text for the user when the web view engine cannot be used, else nullopt.
std::optional<std::string> webViewUnavailable();

// Starts a new instance of the running program with the same environment.
// Returns an error text, or nullopt when the new instance was started.
std::optional<std::string> startNewInstance();

// Starts a downloaded update installer. Returns an error text, or nullopt.
std::optional<std::string> startInstaller(const std::filesystem::path& installer,
                                          const std::vector<std::string>& args);

}  // namespace sorvel::platform
