#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sorvel/config.hpp"
#include "sorvel/router.hpp"

namespace sorvel {

// "plugin:sql|load/execute/select/close" over SQLite pools kept by URL.
class SqlPlugin {
 public:
  explicit SqlPlugin(std::filesystem::path dataDir);
  ~SqlPlugin();

  // Migrations applied at a load of `url` until they have all succeeded once.
  void registerMigrations(const std::string& url, std::vector<Migration> migrations);
  void install(Router& router);
  // Closes every pool and joins its connection threads.
  void closeAll();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace sorvel
