#include "shell_logic.hpp"

#include <gtest/gtest.h>

#include <set>

namespace sorvel::app {
namespace {

TEST(ShellAddresses, OwnOriginAndNavigation) {
  struct Case {
    const char* uri;
    bool own;
    bool navigable;
  };
  const Case cases[] = {
      {"sorvel://localhost/", true, true},
      {"sorvel://localhost", true, true},
      {"sorvel://localhost/operations/production?x=1#top", true, true},
      {"sorvel://localhost.evil/", false, false},
      {"sorvel://localhost:8080/", false, false},
      {"sorvel://other/", false, false},
      {"https://localhost/", false, false},
      {"http://sorvel://localhost/", false, false},
      {"about:blank", false, true},
      {"about:srcdoc", false, true},
      {"", false, true},
      {"blob:sorvel://localhost/5c1e-77", false, true},
      {"blob:https://example.com/5c1e-77", false, false},
      {"data:text/html,<p>x</p>", false, false},
      {"file:///etc/passwd", false, false},
      {"javascript:alert(1)", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isAppUri(c.uri), c.own) << c.uri;
    EXPECT_EQ(navigationAllowed(c.uri), c.navigable) << c.uri;
  }
}

TEST(ShellAddresses, PathOfOwnAddress) {
  EXPECT_EQ(appPath("sorvel://localhost"), "/");
  EXPECT_EQ(appPath("sorvel://localhost/?q"), "/");
  EXPECT_EQ(appPath("sorvel://localhost/assets/a.js?v=2#x"), "/assets/a.js");
  EXPECT_EQ(appPath("sorvel://localhost/__photo/%2Fhome%2Fa%20b.jpg"),
            "/__photo/%2Fhome%2Fa%20b.jpg");
  EXPECT_EQ(appPath("https://localhost/x"), std::nullopt);
}

TEST(ShellAddresses, PercentDecoding) {
  EXPECT_EQ(percentDecode("plugin%3Afs%7Cwrite_file"), "plugin:fs|write_file");
  EXPECT_EQ(percentDecode("%2Fhome%2Fusr%2Ffoto%20(1).jpg"), "/home/usr/foto (1).jpg");
  EXPECT_EQ(percentDecode("a+b"), "a+b");
  EXPECT_EQ(percentDecode("%E2%80%94"), "\xE2\x80\x94");
  EXPECT_EQ(percentDecode(""), "");
  for (const char* bad : {"%", "%2", "abc%", "%zz", "%2g", "a%00b"})
    EXPECT_EQ(percentDecode(bad), std::nullopt) << bad;
}

TEST(ShellMessages, ScriptMessageBecomesInvocation) {
  Invocation inv = invocationFromMessage(
      R"({"cmd":"plugin:sql|select","args":"{\"db\":\"sqlite:sorvel.db\",\"values\":[1]}"})");
  EXPECT_EQ(inv.command, "plugin:sql|select");
  EXPECT_EQ(inv.args["db"], "sqlite:sorvel.db");
  EXPECT_EQ(inv.args["values"], json::array({1}));

  EXPECT_EQ(invocationFromMessage(R"({"cmd":"plugin:updater|check"})").args, json::object());
  EXPECT_EQ(invocationFromMessage(R"({"cmd":"x","args":""})").args, json::object());
}

TEST(ShellMessages, MalformedScriptMessagesAreRefusedWithText) {
  struct Case {
    const char* message;
    const char* expected;
  };
  const Case cases[] = {
      {"", "invalid host message: expected a JSON object"},
      {"not json", "invalid host message: expected a JSON object"},
      {"[1,2]", "invalid host message: expected a JSON object"},
      {R"({"args":"{}"})", "invalid host message: missing command name"},
      {R"({"cmd":7})", "invalid host message: missing command name"},
      {R"({"cmd":"c","args":{"a":1}})",
       "invalid args for command c: expected the arguments as JSON text"},
      {R"({"cmd":"c","args":"{broken"})", "invalid args for command c: not valid JSON"},
      {R"({"cmd":"c","args":"[1]"})", "invalid args for command c: expected a JSON object"},
  };
  for (const auto& c : cases) {
    try {
      invocationFromMessage(c.message);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const CommandError& e) {
      EXPECT_STREQ(e.what(), c.expected) << c.message;
    }
  }
}

TEST(ShellMessages, PostedRequestKeepsBodyAndParsesJsonOnly) {
  std::string raw("\x00\xff\x01", 3);
  Invocation file = invocationFromRequest("plugin:fs|write_file", "application/octet-stream", raw,
                                          {{"path", "photos%2Fa.jpg"}});
  EXPECT_EQ(file.body, raw);
  EXPECT_EQ(file.args, json::object());
  EXPECT_EQ(file.headers.at("path"), "photos%2Fa.jpg");

  Invocation js = invocationFromRequest("plugin:fs|exists", "Application/JSON ; charset=utf-8",
                                        R"({"path":"photos"})", {});
  EXPECT_EQ(js.args["path"], "photos");
  EXPECT_THROW(invocationFromRequest("c", "application/json", "{", {}), CommandError);
}

TEST(ShellMessages, EmitScriptCarriesValidJson) {
  EXPECT_EQ(emitScript(3, json{{"event", "Progress"}, {"data", {{"chunkLength", 10}}}}),
            R"(window.__SORVEL_EMIT__(3,{"data":{"chunkLength":10},"event":"Progress"});)");
  // Invalid UTF-8 in a payload never produces a broken script.
  EXPECT_EQ(emitScript(1, std::string("a\xff")), "window.__SORVEL_EMIT__(1,\"a\xEF\xBF\xBD\");");
}

TEST(ShellDownloads, NeverOverwritesAndStaysInFolder) {
  const std::filesystem::path dir = "/dl";
  std::set<std::string> existing;
  auto taken = [&](const std::filesystem::path& p) { return existing.count(p.string()) != 0; };
  struct Case {
    const char* suggested;
    const char* expected;
  };
  const Case fresh[] = {
      {"laporan-20250101.pdf", "/dl/laporan-20250101.pdf"},
      {"../../etc/passwd", "/dl/passwd"},
      {"C:\\x\\data.csv", "/dl/data.csv"},
      {"", "/dl/download"},
      {"..", "/dl/download"},
      {" spaced .csv. ", "/dl/spaced .csv"},
      {"tab\there.txt", "/dl/tabhere.txt"},
      {".hidden", "/dl/.hidden"},
  };
  for (const auto& c : fresh)
    EXPECT_EQ(uniqueDownloadPath(dir, c.suggested, taken), c.expected) << c.suggested;

  existing = {"/dl/backup.json", "/dl/backup (1).json", "/dl/README"};
  EXPECT_EQ(uniqueDownloadPath(dir, "backup.json", taken), "/dl/backup (2).json");
  EXPECT_EQ(uniqueDownloadPath(dir, "README", taken), "/dl/README (1)");
  existing = {"/dl/a.tar.gz"};
  EXPECT_EQ(uniqueDownloadPath(dir, "a.tar.gz", taken), "/dl/a.tar (1).gz");
}

}  // namespace
}  // namespace sorvel::app
