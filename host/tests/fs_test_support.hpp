/*
 * Gives each file test a temporary data folder and a router that has the application's real
 * permissions and the file and path commands installed. SetUp creates the folder before the
 * router, and TearDown removes them in the opposite order. Tests send requests through call() for
 * JSON arguments or writeFile() for raw bodies, and use slurp and spit to read and prepare files
 * without going through the commands.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "sorvel/host.hpp"
#include "sorvel/request_core.hpp"

namespace sorvel::testing {

// A throwaway application-data folder with the file and path commands installed.
class FsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random numbers make it unlikely that test processes running at once share a folder.
    tmp = fs::temp_directory_path() /
          ("sorvel-fs-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(tmp);
    // The system's temporary folder may be reached through a link. Tests compare against resolved
    // paths, so the root is resolved too; it has to exist first.
    tmp = fs::canonical(tmp);
    paths.home = tmp / "home";
    // Both names share one folder, which the base folder test relies on.
    paths.appData = paths.appLocalData = tmp / "home/.local/share/id.test";
    paths.appConfig = tmp / "home/.config/id.test";
    paths.appCache = tmp / "home/.cache/id.test";
    paths.temp = tmp / "tmp";
    fs::create_directories(paths.appLocalData);
    router = std::make_unique<Router>(Acl(config.capability.permissions), 2);
    installFsPlugin(*router, {config, paths, process});
    installPathPlugin(*router, {config, paths, process});
  }
  void TearDown() override {
    // The router goes first, so it is gone before its folder is deleted.
    router.reset();
    std::error_code ec;
    fs::remove_all(tmp, ec);
  }

  fs::path local(const std::string& rel) const { return paths.appLocalData / rel; }

  Reply call(const std::string& cmd, json args = json::object()) {
    Invocation inv;
    inv.command = cmd;
    inv.args = std::move(args);
    return router->call(std::move(inv));
  }

  // As the bridge sends it: raw body, the path URI-encoded in a header, read by the
  // request core as both transports read it.
  Reply writeFile(const std::string& encodedPath, std::string body,
                  const std::string& optionsText = R"({"baseDir":15})") {
    try {
      // Bad headers can throw before the router is reached. The catch turns that into a refused
      // reply, so tests check both kinds of failure through the same error field.
      return router->call(invocationFromRequest("plugin:fs|write_file", std::move(body),
                                                {{"content-type", "application/octet-stream"},
                                                 {"path", encodedPath},
                                                 {"options", optionsText}}));
    } catch (const CommandError& e) {
      return Reply::refusal(e.text());
    }
  }

  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Replaces any existing content, but does not create missing parent folders. The stream closes
  // on return, so the data can be read straight afterwards.
  static void spit(const fs::path& p, const std::string& data) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << data;
  }

  AppConfig config = buildContext();
  fs::path tmp;
  HostPaths paths;
  ProcessControl process;
  std::unique_ptr<Router> router;
};

}  // namespace sorvel::testing
