/*
 * Pins the record from buildContext() to literal values, then feeds its permission list to an Acl
 * and checks which commands pass. Both tests build a fresh record and share no state, so a changed
 * permission can show up in the count, in the granted names or in the refusals.
 */
#include "sorvel/config.hpp"

#include <gtest/gtest.h>

#include <set>

#include "sorvel/acl.hpp"

using namespace sorvel;

TEST(Config, RecordValues) {
  AppConfig c = buildContext();
  EXPECT_EQ(c.productName, "SORVEL Dashboard");
  EXPECT_EQ(c.version, "0.1.0");
  EXPECT_EQ(c.packageName, "sorvel-dash");
  EXPECT_EQ(c.window.label, "main");
  EXPECT_EQ(c.window.width, 1440);
  EXPECT_EQ(c.window.height, 900);
  EXPECT_EQ(c.window.minWidth, 1024);
  EXPECT_EQ(c.window.minHeight, 768);
  ASSERT_EQ(c.updater.endpoints.size(), 1u);
  // rfind with position 0 can match only at the start, so a result of 0 means the prefix is there.
  EXPECT_EQ(c.updater.endpoints[0].rfind("https://", 0), 0u);
  EXPECT_TRUE(c.updater.endpoints[0].ends_with("/latest.json"));
  EXPECT_EQ(c.updater.pubkey.size(), 152u);
  // The set drops duplicates: 112 in both places means no permission is listed twice.
  std::set<std::string> unique(c.capability.permissions.begin(), c.capability.permissions.end());
  EXPECT_EQ(c.capability.permissions.size(), 112u);
  EXPECT_EQ(unique.size(), 112u);
}

TEST(Acl, GrantedAndRefused) {
  Acl acl(buildContext().capability.permissions);
  for (const char* granted :
       {"plugin:sql|load", "plugin:sql|execute", "plugin:sql|select", "plugin:sql|close",
        "plugin:fs|write_file", "plugin:fs|read_dir", "plugin:path|resolve_directory",
        "plugin:updater|check", "plugin:updater|download_and_install", "plugin:process|restart",
        "plugin:window|title", "plugin:menu|text"})
    EXPECT_TRUE(acl.allows(granted)) << granted;
  // Names must match exactly: one trailing space or upper case is enough for a refusal.
  for (const char* refused : {"plugin:fs|rename", "plugin:fs|copy_file", "plugin:fs|stat",
                              "plugin:shell|execute", "", "plugin:sql|load ", "PLUGIN:SQL|LOAD"}) {
    EXPECT_FALSE(acl.allows(refused)) << refused;
    EXPECT_EQ(Acl::refusal(refused), std::string("Command ") + refused + " not allowed by ACL");
  }
}
