/*
 * Checks the shell's display-free decisions, mostly as tables of inputs and expected results that
 * a loop runs through. Each row streams its input or name into the assertion, so a failure tells
 * which row broke. Download names are tested against a set of strings standing in for the disk,
 * while the render node test builds real folders under the temporary directory and removes them
 * afterwards.
 */
#include "shell_logic.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace sorvel::app {
namespace {

TEST(ShellLaunch, AutomationOnlyWithItsExactSwitch) {
  struct Case {
    std::vector<std::string_view> args;
    bool automation;
  };
  // Repeating the switch is accepted because the parser only sets a flag to true again.
  const Case accepted[] = {
      {{}, false},
      {{"--automation"}, true},
      {{"--automation", "--automation"}, true},
  };
  for (const auto& c : accepted)
    EXPECT_EQ(parseLaunchOptions(c.args).automation, c.automation) << c.args.size();
  // Near misses and anything else stop the start instead of opening a window that is
  // not what was asked for.
  const std::vector<std::string_view> refused[] = {
      {"--Automation"},
      {"--automation=1"},
      {"-automation"},
      {"automation"},
      {"--automation-mode"},
      {""},
      {"--automation", "--inspect"},
      {"sorvel://localhost/"},
  };
  // In each row the refused argument stands last, after an accepted one if there is any, so
  // args.back() is the name the message has to carry.
  for (const auto& args : refused) {
    try {
      parseLaunchOptions(args);
      // Reached only when nothing was thrown; it records the failure and lets the remaining rows
      // run.
      ADD_FAILURE() << "accepted " << args.back();
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "unknown argument: " + std::string(args.back()));
    }
  }
}

TEST(ShellAddresses, OwnOriginAndNavigation) {
  struct Case {
    const char* uri;
    bool own;
    bool navigable;
  };
  // The two columns differ for blank documents and for blobs of the own origin: a frame may go
  // there, yet appTarget has no path to give for them.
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

TEST(ShellAddresses, TargetOfOwnAddress) {
  EXPECT_EQ(appTarget("sorvel://localhost"), "/");
  EXPECT_EQ(appTarget("sorvel://localhost/?q"), "/?q");
  EXPECT_EQ(appTarget("sorvel://localhost?q"), "/?q");
  EXPECT_EQ(appTarget("sorvel://localhost/assets/a.js?v=2#x"), "/assets/a.js?v=2");
  // Percent escapes come back undecoded, so an encoded slash inside the photo's path stays
  // distinct from the slashes that separate the address.
  EXPECT_EQ(appTarget("sorvel://localhost/__photo/%2Fhome%2Fa%20b.jpg"),
            "/__photo/%2Fhome%2Fa%20b.jpg");
  EXPECT_EQ(appTarget("https://localhost/x"), std::nullopt);
}

TEST(ShellMessages, EmitScriptCarriesValidJson) {
  // The expected text has "data" before "event" although the object is built the other way round,
  // because dumping sorts the keys.
  EXPECT_EQ(emitScript(3, json{{"event", "Progress"}, {"data", {{"chunkLength", 10}}}}),
            R"(window.__SORVEL_EMIT__(3,{"data":{"chunkLength":10},"event":"Progress"});)");
  // Invalid UTF-8 in a payload never produces a broken script.
  EXPECT_EQ(emitScript(1, std::string("a\xff")), "window.__SORVEL_EMIT__(1,\"a\xEF\xBF\xBD\");");
}

TEST(ShellDownloads, NeverOverwritesAndStaysInFolder) {
  const std::filesystem::path dir = "/dl";
  std::set<std::string> existing;
  // Captures `existing` by reference, so each later assignment to the set changes what counts as
  // taken.
  auto taken = [&](const std::filesystem::path& p) { return existing.count(p.string()) != 0; };
  struct Case {
    const char* suggested;
    const char* expected;
  };
  // With the set still empty the first candidate is always free, so these rows test the cleaning
  // alone. For "..", both dots are trimmed from the end and the empty rest becomes "download".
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
  // "backup.json" and "backup (1).json" are both taken, so the count stops at 2.
  EXPECT_EQ(uniqueDownloadPath(dir, "backup.json", taken), "/dl/backup (2).json");
  EXPECT_EQ(uniqueDownloadPath(dir, "README", taken), "/dl/README (1)");
  existing = {"/dl/a.tar.gz"};
  // Only the last dot splits off the extension, so the number lands between ".tar" and ".gz".
  EXPECT_EQ(uniqueDownloadPath(dir, "a.tar.gz", taken), "/dl/a.tar (1).gz");
}

TEST(ShellRendering, RenderNodeDecidesThePainter) {
  const auto root =
      std::filesystem::temp_directory_path() /
      ("sorvel-dri-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // Clears what an interrupted run with the same seed may have left, since a stale entry could
  // change a row's result.
  std::filesystem::remove_all(root);
  struct Case {
    const char* name;
    std::vector<const char*> entries;  // a trailing '/' makes a folder
    bool expected;
  };
  // "missing" lists no entries, so its folder is never created; "empty" needs the "." entry to get
  // one.
  const Case cases[] = {
      {"missing", {}, false},
      {"empty", {"."}, false},
      {"display card only", {"card0", "by-path/"}, false},
      {"render node", {"card0", "renderD128"}, true},
      {"second render node only", {"renderD129"}, true},
  };
  for (const auto& c : cases) {
    const auto dri = root / c.name;
    for (const char* e : c.entries) {
      std::string entry = e;
      if (entry == ".") {
        std::filesystem::create_directories(dri);
      } else if (entry.ends_with('/')) {
        std::filesystem::create_directories(dri / entry);
      } else {
        std::filesystem::create_directories(dri);
        // An ordinary file can stand in for a device node because hasRenderNode looks only at
        // names. The temporary stream closes at the end of the statement.
        std::ofstream(dri / entry).put('x');
      }
    }
    EXPECT_EQ(hasRenderNode(dri), c.expected) << c.name;
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace sorvel::app
