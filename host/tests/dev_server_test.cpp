/*
 * Checks the two decisions behind the development server: whether it is on, given the build kind
 * and a setting, and which full address a request path maps to. Both are plain functions of their
 * arguments, so the tests are tables of inputs and expected results.
 */
#include "sorvel/dev_server.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace sorvel;

TEST(DevServer, OnlyADebugBuildReadsTheSettingAndOnlyOneTurnsItOn) {
  struct Case {
    bool debugBuild;
    const char* setting;
    bool on;
  };
  // Both inputs must agree: a release build ignores "1", and a debug build accepts exactly "1",
  // not "true" or an address.
  const Case cases[] = {
      {false, "1", false},   {false, nullptr, false},
      {true, "1", true},     {true, nullptr, false},
      {true, "", false},     {true, "0", false},
      {true, "true", false}, {true, "http://192.168.1.5:1420", false},
  };
  // An unset setting is a null pointer, which must not be streamed as text, hence the "(unset)" in
  // the message.
  for (const auto& c : cases)
    EXPECT_EQ(devserver::enabled(c.debugBuild, c.setting), c.on)
        << "debug " << c.debugBuild << " setting " << (c.setting ? c.setting : "(unset)");
}

TEST(DevServer, EveryAddressIsOnTheDevelopmentOrigin) {
  const std::string origin(devserver::kOrigin);
  EXPECT_EQ(origin, "http://127.0.0.1:1420");
  // The result is optional, so these comparisons also fail when no address comes back. Path and
  // query are appended unchanged.
  EXPECT_EQ(devserver::addressFor("/"), origin + "/");
  EXPECT_EQ(devserver::addressFor("/src/app/main.tsx?t=1765"), origin + "/src/app/main.tsx?t=1765");
  EXPECT_EQ(devserver::addressFor("/@vite/client"), origin + "/@vite/client");
  EXPECT_EQ(devserver::addressFor("/operations/production/BTC-1"),
            origin + "/operations/production/BTC-1");
  // Anything that could be read as another host, or is not a path, is refused.
  for (const char* path : {"", "x", "@evil.example/", "//evil.example/", "/\\evil.example/",
                           "http://evil.example/", ":8080/", "/a b", "/a\nb", "/a#b", "/\x7f"})
    EXPECT_EQ(devserver::addressFor(path), std::nullopt) << path;
}
