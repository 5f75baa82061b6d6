#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sorvel/config.hpp"
#include "sorvel/router.hpp"
#include "sorvel/sql_pool.hpp"

namespace sorvel {

// "plugin:sql|load/execute/select/close" over SQLite pools kept by URL.
// A URL is "sqlite:" and a bare file name inside `dataDir`.
class SqlPlugin {
 public:
  explicit SqlPlugin(std::filesystem::path dataDir, sql::PoolOptions options = {});
  ~SqlPlugin();
  SqlPlugin(const SqlPlugin&) = delete;
  SqlPlugin& operator=(const SqlPlugin&) = delete;

  // Migrations applied at a load of `url` until they have all succeeded once.
  void registerMigrations(const std::string& url, std::vector<Migration> migrations);
  void install(Router& router);
  // Closes every pool and joins its connection threads.
  void closeAll();

  // The commands themselves (the router's handlers call these); refusals throw CommandError.
  std::string load(const std::string& url);
  json execute(const std::string& url, const std::string& query, const json& values);
  // The rows as the reply's JSON text, and the same rows as values.
  std::string selectText(const std::string& url, const std::string& query, const json& values);
  json select(const std::string& url, const std::string& query, const json& values);
  // Closes the pool of `url`; false when none was loaded.
  bool close(const std::string& url);

  // Connections currently open for `url` (0 when not loaded).
  std::size_t openConnections(const std::string& url) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace sorvel
