/*
 * Checks that the exit and restart commands reach the callbacks in ProcessControl with the right
 * values and at the right time. The first test installs the plugin on a bare router and records
 * the calls; the second uses a complete Host to observe what is already closed when restart is
 * handed over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sorvel/host.hpp"

namespace sorvel {
namespace {

using ::testing::HasSubstr;

// Stands in for the transport, recording the calls instead of ending the test program.
struct FakeProcess {
  std::vector<int> exits;
  int restarts = 0;
  // The callbacks capture `this`, so the fake must stay in place for as long as the control or a
  // router using it can call them.
  ProcessControl control() {
    return ProcessControl{[this](int code) { exits.push_back(code); }, [this] { ++restarts; }};
  }
};

Reply call(Router& router, const std::string& cmd, json args = json::object()) {
  Invocation inv;
  inv.command = cmd;
  inv.args = std::move(args);
  return router.call(std::move(inv));
}

TEST(ProcessPlugin, ExitAndRestartGoToTheTransport) {
  FakeProcess fake;
  const AppConfig config = buildContext();
  const HostPaths paths{};
  const ProcessControl control = fake.control();
  // Uses the permissions of the real configuration, so the test also fails if the commands are no
  // longer allowed there.
  Router router(Acl(config.capability.permissions), 1);
  installProcessPlugin(router, {config, paths, control});

  struct Case {
    json args;
    // A missing or null code means 0. The value 4294967296 is 2^32 and would turn into 0 if cut to
    // 32 bits, so it must be refused instead of passing as a normal exit.
    std::optional<int> code;  // nullopt: refused
  } cases[] = {
      {{{"code", 3}}, 3},
      {{{"code", -1}}, -1},
      {json::object(), 0},
      {{{"code", nullptr}}, 0},
      {{{"code", "3"}}, std::nullopt},
      {{{"code", 1.5}}, std::nullopt},
      {{{"code", 4294967296LL}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.dump());
    fake.exits.clear();
    Reply r = call(router, "plugin:process|exit", c.args);
    if (c.code) {
      EXPECT_TRUE(r.ok) << r.error;
      EXPECT_EQ(fake.exits, std::vector<int>{*c.code});
    } else {
      EXPECT_THAT(r.error, HasSubstr("`code` must be a 32-bit integer"));
      // A refused code must not reach the callback at all.
      EXPECT_TRUE(fake.exits.empty());
    }
  }
  EXPECT_TRUE(call(router, "plugin:process|restart").ok);
  EXPECT_EQ(fake.restarts, 1);
}

TEST(ProcessPlugin, TheHostClosesItsPoolsBeforeHandingOver) {
  // The process id keeps test programs running at the same time out of each other's folder.
  auto dir = fs::temp_directory_path() / ("sorvel-process-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  HostPaths paths;
  paths.appData = paths.appLocalData = dir;
  // Starts as true, so the test also fails if the restart callback never runs.
  bool loadedAtRestart = true;
  // The callback is built before the host it has to query, so it goes through this pointer, which
  // is set before the first command is sent.
  Host* hostPtr = nullptr;
  Host host(buildContext(), paths,
            ProcessControl{[](int) {},
                           [&] {
                             // The pool is closed by now: a query is refused until a new load.
                             Invocation q = Invocation::fromJsonText(
                                 "plugin:sql|select",
                                 R"({"db":"sqlite:sorvel.db","query":"SELECT 1","values":[]})");
                             loadedAtRestart = hostPtr->router().call(std::move(q)).ok;
                           }},
            1);
  hostPtr = &host;
  ASSERT_TRUE(host.router()
                  .call(Invocation::fromJsonText("plugin:sql|load", R"({"db":"sqlite:sorvel.db"})"))
                  .ok);
  EXPECT_TRUE(host.router().call(Invocation::fromJsonText("plugin:process|restart", "{}")).ok);
  EXPECT_FALSE(loadedAtRestart);
  // The host is shut down before its folder is deleted, while the database file is still in place.
  host.shutdown();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sorvel
