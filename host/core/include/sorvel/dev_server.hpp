#pragma once
// Development builds: the window may take the interface's files from the development
// server (`npm run dev`) instead of the embedded ones. The page stays at the program's
// own origin, so the bridge, the host commands and the navigation rules are unchanged;
// the development server is the only other address the program ever reaches for pages.
#include <optional>
#include <string>
#include <string_view>

namespace sorvel::devserver {

inline constexpr std::string_view kOrigin = "http://127.0.0.1:1420";
// The environment setting a debug build reads; "1" turns the development server on.
inline constexpr const char* kSetting = "SORVEL_DEV_SERVER";

// True when the interface comes from the development server: only a debug build reads
// the setting, and only the value "1" turns it on. A release build ignores it.
bool enabled(bool debugBuild, const char* setting);

// The development server's address of one request of the program's own origin, given
// as its path with the query ("/src/main.tsx?t=1"). nullopt unless the path starts with
// one "/" and holds only printable characters, so the address cannot name another host.
std::optional<std::string> addressFor(std::string_view pathAndQuery);

}  // namespace sorvel::devserver
