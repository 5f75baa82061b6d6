#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sorvel {

struct WindowConfig {
  std::string label;
  std::string title;
  int width;
  int height;
  int minWidth;
  int minHeight;
  std::string url;  // start page inside the embedded files
};

struct UpdaterConfig {
  std::vector<std::string> endpoints;
  std::string pubkey;  // Base64 of a minisign public-key file
  std::string windowsInstallMode;
};

struct Capability {
  std::string identifier;
  std::vector<std::string> windows;
  std::vector<std::string> permissions;  // granted host command names
  std::vector<std::string> fsScope;      // "$APPLOCALDATA/photos/**", ...
};

struct AppConfig {
  std::string identifier;
  std::string productName;
  std::string version;
  std::string description;
  std::string packageName;
  WindowConfig window;
  UpdaterConfig updater;
  Capability capability;
};

// The fixed configuration record; never reads anything at run time.
AppConfig buildContext();

// Migration text descriptor as registered with the SQL layer.
struct Migration {
  long long version;
  std::string description;
  std::string_view sql;
  std::string kind;  // always "up"
};

// The four schema migrations, in version order, texts byte-exact.
std::vector<Migration> schemaMigrations();

inline constexpr std::string_view kDatabaseUrl = "sqlite:sorvel.db";

}  // namespace sorvel
