/*
 * Sends the `plugin:path` commands through the fixture's router and compares the replies. One test
 * maps numeric folder codes to the configured folders, the other covers the commands that work on
 * path text. Arguments go in as JSON, and a refusal comes back as an error text in the Reply, not
 * as an exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fs_test_support.hpp"

namespace sorvel::testing {
namespace {

using ::testing::HasSubstr;

// An optional `path` is appended and the result normalized, so "photos/../backups" under code 15
// ends as "backups" in the local data folder. Code 5 is expected to give the parent of that
// folder.
TEST_F(FsFixture, ResolveDirectoryGivesTheFoldersByCode) {
  struct Case {
    json args;
    std::string expected;
  } cases[] = {
      {{{"directory", 15}}, paths.appLocalData.string()},
      {{{"directory", 14}}, paths.appData.string()},
      {{{"directory", 13}}, paths.appConfig.string()},
      {{{"directory", 16}}, paths.appCache.string()},
      {{{"directory", 21}}, paths.home.string()},
      {{{"directory", 12}}, paths.temp.string()},
      {{{"directory", 5}}, paths.appLocalData.parent_path().string()},
      {{{"directory", 15}, {"path", "photos/a.jpg"}}, local("photos/a.jpg").string()},
      {{{"directory", 15}, {"path", "photos/../backups"}}, local("backups").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.dump());
    Reply r = call("plugin:path|resolve_directory", c.args);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, c.expected);
  }
  EXPECT_THAT(call("plugin:path|resolve_directory", {{"directory", 0}}).error,
              HasSubstr("unknown path"));
  // A number sent as a string is refused, not converted.
  EXPECT_THAT(call("plugin:path|resolve_directory", {{"directory", "15"}}).error,
              HasSubstr("`directory` must be an integer"));
  EXPECT_THAT(call("plugin:path|resolve_directory", json::object()).error,
              HasSubstr("missing field `directory`"));
}

// An absolute part makes `resolve` start over: after "/x" and "y" comes "/z", then "w/.." cancels
// itself, which leaves "/z". `join` merely strings its parts together and normalizes, so "/a" with
// "b/../c" and "d.txt" gives "/a/c/d.txt".
TEST_F(FsFixture, PathTextCommands) {
  struct Case {
    const char* command;
    json args;
    json expected;  // a string means an error containing it when `error` is set
    bool error = false;
  } cases[] = {
      {"basename", {{"path", "/a/b/photo.jpg"}}, "photo.jpg"},
      {"basename", {{"path", "/a/b/photo.jpg"}, {"ext", ".jpg"}}, "photo"},
      {"basename", {{"path", "/"}}, "Couldn't get the basename", true},
      {"dirname", {{"path", "/a/b/photo.jpg"}}, "/a/b"},
      {"dirname", {{"path", "/"}}, "Couldn't get the parent directory", true},
      {"extname", {{"path", "x/backup.json"}}, "json"},
      {"extname", {{"path", "x/README"}}, "Couldn't get the extension", true},
      {"is_absolute", {{"path", "/a"}}, true},
      {"is_absolute", {{"path", "a"}}, false},
      {"join", {{"paths", {"/a", "b/../c", "d.txt"}}}, "/a/c/d.txt"},
      {"join", {{"paths", {"a", 1}}}, "array of strings", true},
      {"normalize", {{"path", "/a/./b/../c"}}, "/a/c"},
      {"normalize", {{"path", ""}}, "."},
      {"resolve", {{"paths", {"/x", "y", "/z", "w/.."}}}, "/z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.args.dump());
    Reply r = call(std::string("plugin:path|") + c.command, c.args);
    if (c.error) {
      EXPECT_THAT(r.error, HasSubstr(c.expected.get<std::string>()));
    } else {
      // Stops at a refused command, because comparing its value would only hide the error text.
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_EQ(r.value, c.expected);
    }
  }
}

}  // namespace
}  // namespace sorvel::testing
