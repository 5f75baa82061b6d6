/*
 * Drives the updater's check, download and install against a loopback HTTPS server and a small
 * program file in a temporary folder. A test puts a manifest and a payload on the server, calls
 * check to obtain a `rid`, and hands that id to the download and install commands. The fixture's
 * signer supplies both the configured public key and the signatures, so a test can spoil one part
 * at a time. Results are judged by the reply, by the recorded progress events and by what the
 * program file holds afterwards.
 */
#include "sorvel/updater_plugin.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "sorvel/config.hpp"
#include "updater_test_support.hpp"

namespace sorvel {
namespace {

using ::testing::HasSubstr;
using testing::TestSigner;

// File names are appended directly, so the closing slash is needed.
const std::string kData = std::string(SORVEL_TEST_DATA_DIR) + "/updater/";

// A loopback HTTPS server with the test authority's certificate.
class UpdateServer {
 public:
  UpdateServer() : server_((kData + "server.pem").c_str(), (kData + "server.key").c_str()) {
    server_.Get("/latest.json", [this](const httplib::Request&, httplib::Response& res) {
      // Handlers run on the server's threads while the test thread may call set(), so the lock
      // guards the content and the status.
      std::lock_guard lock(mu_);
      res.status = manifestStatus;
      res.set_content(manifest, "application/json");
    });
    server_.Get("/update.bin", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mu_);
      res.set_content(payload, "application/octet-stream");
    });
    // Binding before the thread starts fixes the port, so url() is valid as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits up to about a second (500 times 2 ms) for the loop to run, since a stop() that comes
    // before that has no running server to act on.
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ~UpdateServer() {
    // The loop must be stopped first, or the join would wait forever.
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Replaces manifest, payload and status under one lock, so a request sees no mixture of them.
  // The status falls back to 200 unless given, so an earlier 404 does not linger.
  void set(std::string m, std::string p, int status = 200) {
    std::lock_guard lock(mu_);
    manifest = std::move(m);
    payload = std::move(p);
    manifestStatus = status;
  }

 private:
  std::mutex mu_;
  std::string manifest;
  std::string payload;
  int manifestStatus = 200;
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
};

class UpdaterTest : public ::testing::Test {
 protected:
  // The server and the signer are members built before SetUp, so makeRouter can already use the
  // address and the public key.
  void SetUp() override {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("sorvel-updater-" + std::to_string(rd()));
    fs::create_directories(dir / "bin");
    exe = dir / "bin/sorvel-dash";
    writeExe(kOldProgram);
    // The mode is set explicitly because the umask affects a new file; the install test later
    // expects exactly 0755.
    fs::permissions(exe, fs::perms(0755));
    router = makeRouter(kData + "ca.pem");
  }
  void TearDown() override {
    // The router, and the routes it holds, go before the folder they work on.
    router.reset();
    fs::remove_all(dir);
  }

  // Builds a router that trusts the given authority file. An empty endpoint list means the
  // fixture's own server. Tests assign the result to `router` to change the trust or the address
  // halfway through.
  std::unique_ptr<Router> makeRouter(const std::string& ca,
                                     std::vector<std::string> endpoints = {}) {
    UpdaterOptions o;
    o.endpoints =
        endpoints.empty() ? std::vector<std::string>{server.url("/latest.json")} : endpoints;
    o.pubkey = signer.pubkeyBase64();
    o.currentVersion = "0.1.0";
    o.executable = exe;
    o.caBundle = ca;
    auto r = std::make_unique<Router>(Acl(buildContext().capability.permissions), 2);
    // The shared pointer here ends with the statement, so the updater lives on only through what
    // the routes keep.
    std::make_shared<Updater>(o)->addRoutes(*r);
    return r;
  }

  // Truncating an existing file keeps its permission bits, and the temporary stream is closed at
  // the end of the statement, so the content is on file when the function returns.
  void writeExe(const std::string& content) {
    std::ofstream(exe, std::ios::binary | std::ios::trunc) << content;
  }
  std::string readExe() const {
    std::ifstream in(exe, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Passing another target gives a manifest that has no entry for this platform.
  static std::string manifest(const std::string& version, json platform,
                              const std::string& target = "linux-x86_64") {
    json m = {{"version", version},
              {"notes", "Perbaikan"},
              {"pub_date", "2026-01-01T00:00:00Z"},
              {"platforms", {{target, platform}}}};
    return m.dump();
  }
  // The manifest carries the whole signature file in Base64, comment lines included, not the bare
  // signature.
  json entry(const std::string& signatureFile) const {
    return {{"url", server.url("/update.bin")}, {"signature", base64Encode(signatureFile)}};
  }

  // Events from successive calls pile up in `events`, so a test that counts them clears the list
  // first.
  Reply call(const std::string& cmd, json args = json::object()) {
    Invocation inv;
    inv.command = cmd;
    inv.args = std::move(args);
    inv.emit = [this](std::uint64_t channel, const json& payload) {
      events.push_back({channel, payload});
    };
    return router->call(std::move(inv));
  }

  // Offers `program` signed with `signatureFile` and runs check + download_and_install.
  Reply offerAndInstall(const std::string& program, const std::string& signatureFile) {
    server.set(manifest("0.2.0", entry(signatureFile)), program);
    Reply check = call("plugin:updater|check");
    EXPECT_TRUE(check.ok) << check.error;
    // ASSERT cannot be used in a function returning a Reply, so a failed check is recorded and
    // returned; going on would look up a `rid` in a reply that has none.
    if (!check.ok) return check;
    return call("plugin:updater|download_and_install",
                {{"rid", check.value["rid"]}, {"onEvent", "__CHANNEL__:7"}});
  }

  // Lists whatever is in the program's folder, so a leftover temporary file shows up. The order is
  // unspecified, which does not matter to tests that expect a single name.
  std::vector<std::string> binFiles() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir / "bin")) out.push_back(e.path().filename());
    return out;
  }

  // The literal is split because a hex escape takes all hex digits that follow: "\x7fE" would read
  // the E as part of the number.
  inline static const std::string kOldProgram =
      "\x7f"
      "ELF old program";
  UpdateServer server;
  TestSigner signer;
  fs::path dir;
  fs::path exe;
  std::unique_ptr<Router> router;
  std::vector<std::pair<std::uint64_t, json>> events;
};

// Checks the ordering around the installed 0.1.0. The prerelease 0.2.0-beta.1 is still above it,
// 0.1.0-rc.1 comes before it, and build metadata as in 0.1.0+build.7 does not make a version
// newer.
TEST_F(UpdaterTest, CheckOffersOnlyNewerVersions) {
  struct Case {
    std::string version;
    bool offered;
  } cases[] = {{"0.2.0", true},  {"0.1.1", true},  {"v0.3.0", true},      {"0.2.0-beta.1", true},
               {"0.1.0", false}, {"0.0.9", false}, {"0.1.0-rc.1", false}, {"0.1.0+build.7", false}};
  std::string sig = signer.sign("x");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    server.set(manifest(c.version, entry(sig)), "x");
    Reply r = call("plugin:updater|check");
    ASSERT_TRUE(r.ok) << r.error;
    // No update is a successful reply with a null value, not an error.
    if (!c.offered) {
      EXPECT_TRUE(r.value.is_null());
      continue;
    }
    ASSERT_TRUE(r.value.is_object());
    EXPECT_TRUE(r.value["rid"].is_number_integer());
    EXPECT_EQ(r.value["currentVersion"], "0.1.0");
    // A leading v is dropped from the reported version: v0.3.0 becomes 0.3.0.
    EXPECT_EQ(r.value["version"], c.version[0] == 'v' ? c.version.substr(1) : c.version);
    EXPECT_EQ(r.value["date"], "2026-01-01T00:00:00Z");
    EXPECT_EQ(r.value["body"], "Perbaikan");
    // The raw manifest keeps its v. Comparing parsed values leaves key order and spacing out of
    // it.
    EXPECT_EQ(r.value["rawJson"], json::parse(manifest(c.version, entry(sig))));
  }
}

// Each case lacks or spoils one thing, and the full error text is compared. A manifest without
// `platforms` gives the same text as one that lists just another platform.
TEST_F(UpdaterTest, CheckRefusesIncompleteManifestsWithTheirTexts) {
  std::string sig = base64Encode(signer.sign("x"));
  std::string url = server.url("/update.bin");
  struct Case {
    std::string manifest;
    std::string error;
  } cases[] = {
      {manifest("0.2.0", {{"url", url}, {"signature", sig}}, "windows-x86_64"),
       "the platform `linux-x86_64` was not found in the response `platforms` object"},
      {json{{"version", "0.2.0"}}.dump(),
       "the platform `linux-x86_64` was not found in the response `platforms` object"},
      {manifest("0.2.0", {{"signature", sig}}),
       "the `url` field was not set on the updater response"},
      {manifest("0.2.0", {{"url", url}}),
       "the `signature` field was not set on the updater response"},
      {manifest("0.2.0", {{"url", url}, {"signature", 5}}),
       "the `signature` field was not set on the updater response"},
      {manifest("0.2.0", {{"url", "http://127.0.0.1/update.bin"}, {"signature", sig}}),
       "the update download address must use HTTPS: http://127.0.0.1/update.bin"},
      {json{{"notes", "x"}}.dump(), "the `version` field was not set on the updater response"},
      {manifest("zwei", {{"url", url}, {"signature", sig}}),
       "the updater response has an invalid version: zwei"},
      {"<html>", "Could not fetch a valid release JSON from the remote"},
      {"[1,2]", "Could not fetch a valid release JSON from the remote"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.manifest);
    server.set(c.manifest, "x");
    EXPECT_EQ(call("plugin:updater|check").error, c.error);
  }
  // An older manifest is simply not an update, whatever it lacks.
  server.set(manifest("0.0.1", json::object(), "windows-x86_64"), "x");
  // This requires the version to be compared before the platform entry is looked up.
  EXPECT_TRUE(call("plugin:updater|check").value.is_null());
  // The body is valid JSON without a version, so this text shows that the status is judged before
  // the body.
  server.set("{}", "x", 404);
  EXPECT_EQ(call("plugin:updater|check").error, "the update server answered with HTTP status 404");
}

TEST_F(UpdaterTest, OnlyVerifiedHttpsIsSpoken) {
  // The manifest would be offered over an accepted connection, so the errors below come from the
  // connection or the address.
  server.set(manifest("0.2.0", entry(signer.sign("x"))), "x");
  router = makeRouter(kData + "other-ca.pem");
  EXPECT_THAT(call("plugin:updater|check").error, HasSubstr("network error"));
  router = makeRouter("");  // the system's authorities do not know the test one
  EXPECT_THAT(call("plugin:updater|check").error, HasSubstr("network error"));
  // The expected text is about the address, not a network error, so the refusal has to come before
  // any attempt to connect.
  router = makeRouter(kData + "ca.pem", {"http://127.0.0.1:1/latest.json"});
  EXPECT_EQ(call("plugin:updater|check").error,
            "the update endpoint must use HTTPS: http://127.0.0.1:1/latest.json");
}

TEST_F(UpdaterTest, DownloadAndInstallReportsProgressAndReplacesTheProgram) {
  std::mt19937 rng(7);
  std::string program =
      "\x7f"
      "ELF";
  // 3 << 20 is 3145728, the contentLength expected below. The loop starts at index 4 to leave the
  // ELF mark intact.
  program.resize(3 << 20);
  for (std::size_t i = 4; i < program.size(); ++i) program[i] = static_cast<char>(rng());

  // Covers both signature forms: over a hash of the file and over the file itself.
  for (bool prehashed : {true, false}) {
    SCOPED_TRACE(prehashed ? "prehashed" : "legacy");
    events.clear();
    // The second round needs the old program back, or it would pass with the file left by the
    // first.
    writeExe(kOldProgram);
    Reply r = offerAndInstall(program, signer.sign(program, prehashed));
    ASSERT_TRUE(r.ok) << r.error;
    // A truth check avoids printing megabytes on failure.
    EXPECT_TRUE(readExe() == program);
    EXPECT_EQ(fs::status(exe).permissions(), fs::perms(0755));
    // Nothing but the program may remain, so any temporary file used for the replacement has to be
    // gone.
    EXPECT_EQ(binFiles(), std::vector<std::string>{"sorvel-dash"});

    // At least Started, one Progress and Finished. It is an ASSERT because front() and back() on
    // an empty list are undefined.
    ASSERT_GE(events.size(), 3u);
    for (auto& [channel, _] : events) EXPECT_EQ(channel, 7u);
    EXPECT_EQ(events.front().second,
              json::parse(R"({"event":"Started","data":{"contentLength":3145728}})"));
    EXPECT_EQ(events.back().second, json::parse(R"({"event":"Finished"})"));
    std::uint64_t sum = 0;
    // Skips the first and last event; the chunk lengths between them must add up to the file size.
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
      EXPECT_EQ(events[i].second["event"], "Progress");
      sum += events[i].second["data"]["chunkLength"].get<std::uint64_t>();
    }
    EXPECT_EQ(sum, program.size());
  }
}

// Serves one spoiled download or signature per case and tries the combined command, the download
// and the install in turn. The program and its folder must be unchanged after each case.
TEST_F(UpdaterTest, NothingUnverifiedIsInstalled) {
  const std::string program =
      "\x7f"
      "ELF new program";
  // A second signer has its own key and, from it, its own key id, so its signature names a key
  // that is not the configured one.
  TestSigner other;
  std::string good = signer.sign(program);
  std::string flipped = program;
  // Changes one bit and keeps the length, so only the signature can tell the difference.
  flipped.back() ^= 1;
  std::string alteredComment = good;
  // The file's own signature still holds here; what breaks is the second signature, which covers
  // the trusted comment.
  alteredComment.replace(alteredComment.find("timestamp"), 9, "Timestamp");

  struct Case {
    const char* name;
    std::string served;
    std::string signatureBase64;
    const char* error;
  } cases[] = {
      {"flipped byte", flipped, base64Encode(good), "does not match the downloaded file"},
      {"other key", program, base64Encode(other.sign(program)), "another key"},
      {"trusted comment", program, base64Encode(alteredComment), "trusted comment does not match"},
      {"garbage Base64", program, "@@not*base64@@", "not valid Base64"},
      {"garbage inside", program, base64Encode("hello\nworld\n"), "not a valid minisign signature"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeExe(kOldProgram);
    server.set(
        manifest("0.2.0", {{"url", server.url("/update.bin")}, {"signature", c.signatureBase64}}),
        c.served);
    Reply check = call("plugin:updater|check");
    ASSERT_TRUE(check.ok) << check.error;
    json args = {{"rid", check.value["rid"]}, {"onEvent", "__CHANNEL__:1"}};
    EXPECT_THAT(call("plugin:updater|download_and_install", args).error, HasSubstr(c.error));
    EXPECT_THAT(call("plugin:updater|download", args).error, HasSubstr(c.error));
    // The failed downloads above used the same `rid`, and neither may leave data behind that
    // install would accept.
    EXPECT_THAT(call("plugin:updater|install", {{"rid", check.value["rid"]}}).error,
                HasSubstr("has not been downloaded and verified"));
    EXPECT_EQ(readExe(), kOldProgram);
    EXPECT_EQ(binFiles(), std::vector<std::string>{"sorvel-dash"});
  }
}

TEST_F(UpdaterTest, InstallRefusesWhatIsNotASingleProgramFile) {
  // A signed download that is not a Linux program is not written over the program.
  EXPECT_EQ(offerAndInstall("#!/bin/sh\nrm -rf /\n", signer.sign("#!/bin/sh\nrm -rf /\n")).error,
            "the downloaded update is not a Linux program; nothing was installed");
  EXPECT_EQ(readExe(), kOldProgram);

  const std::string program =
      "\x7f"
      "ELF new";
  // The real program moves aside and a link takes its name. Install must refuse the link although
  // its target is an ordinary file.
  fs::rename(exe, dir / "bin/real");
  fs::create_symlink(dir / "bin/real", exe);
  EXPECT_THAT(offerAndInstall(program, signer.sign(program)).error,
              HasSubstr("is not a single writable file"));
  // This removes the link, not its target, so nothing is left at the configured path; install must
  // not create a program there.
  fs::remove(exe);
  EXPECT_THAT(offerAndInstall(program, signer.sign(program)).error,
              HasSubstr("is not a single writable file"));
  EXPECT_FALSE(fs::exists(exe));
}

TEST_F(UpdaterTest, DownloadThenInstallAndBadArguments) {
  const std::string program =
      "\x7f"
      "ELF two steps";
  server.set(manifest("0.2.0", entry(signer.sign(program))), program);
  Reply check = call("plugin:updater|check");
  ASSERT_TRUE(check.ok);
  json rid = check.value["rid"];
  // A bare number is not enough; the channel must carry its prefix.
  EXPECT_THAT(call("plugin:updater|download", {{"rid", rid}, {"onEvent", "7"}}).error,
              HasSubstr("`onEvent` must be a channel"));
  EXPECT_THAT(call("plugin:updater|download", {{"rid", 999}, {"onEvent", "__CHANNEL__:1"}}).error,
              HasSubstr("resource id 999 is invalid"));
  EXPECT_THAT(call("plugin:updater|install", {{"rid", "x"}}).error, HasSubstr("`rid`"));
  // The refused calls above must leave the offer usable, since the same `rid` is downloaded now.
  ASSERT_TRUE(call("plugin:updater|download", {{"rid", rid}, {"onEvent", "__CHANNEL__:2"}}).ok);
  // Downloading alone does not touch the program; only the install below replaces it.
  EXPECT_EQ(readExe(), kOldProgram);
  ASSERT_TRUE(call("plugin:updater|install", {{"rid", rid}}).ok);
  EXPECT_EQ(readExe(), program);
}

// Builds an updater directly, because makeRouter configures the signer's valid key. The update
// itself is correctly signed, so the configured key is the one thing wrong.
TEST_F(UpdaterTest, ABadConfiguredKeyRefusesEveryDownload) {
  const std::string program =
      "\x7f"
      "ELF new";
  server.set(manifest("0.2.0", entry(signer.sign(program))), program);
  UpdaterOptions o;
  o.endpoints = {server.url("/latest.json")};
  o.pubkey = base64Encode("untrusted comment: x\nnot a key\n");
  o.currentVersion = "0.1.0";
  o.executable = exe;
  o.caBundle = kData + "ca.pem";
  Updater u(o);
  // The offer is still made: the bad key is reported by the download, not by the constructor or
  // the check.
  json offer = u.check();
  ASSERT_TRUE(offer.is_object());
  try {
    u.download(offer["rid"].get<std::uint64_t>(), nullptr);
    // Without this line a download that throws nothing would pass unnoticed.
    ADD_FAILURE() << "accepted";
  } catch (const CommandError& e) {
    EXPECT_THAT(e.what(), HasSubstr("not a valid minisign public key"));
  }
  EXPECT_EQ(readExe(), kOldProgram);
}

}  // namespace
}  // namespace sorvel
