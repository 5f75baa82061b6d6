/*
 * Drives the file commands through the router against a real temporary folder and checks both the
 * reply and what is left on disk. The scope tests start from a known tree with a link leading
 * outside, and expect paths beyond the photos and backups folders to be refused with the path
 * echoed back. The remaining tests cover reading, writing, listing and removing inside that scope,
 * the option and argument errors, and the lookup of photo files. Setup, calls and file helpers
 * come from FsFixture, which gives each test its own folder and router.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>

#include "fs_test_support.hpp"
#include "sorvel/fs_scope.hpp"

namespace sorvel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::string_literals;

// Adds a tree that can be rebuilt within one test, since the commands under test create and remove
// things and would otherwise affect the next path in the loop.
class FsScopeTest : public FsFixture {
 protected:
  // The same starting tree for every case.
  void resetTree() {
    std::error_code ec;
    // Removing a tree deletes links without following them, so photos/link does not take the
    // outside folder with it. The error code keeps a failed removal from throwing.
    fs::remove_all(paths.appLocalData, ec);
    fs::remove_all(tmp / "outside", ec);
    fs::create_directories(local("photos"));
    fs::create_directories(local("backups"));
    fs::create_directories(tmp / "outside");
    spit(local("sorvel.db"), "DB");
    spit(tmp / "outside/secret", "SECRET");
    // Looks like a subfolder of photos but leads out of the scope, so comparing path text alone
    // would let it through.
    fs::create_directory_symlink(tmp / "outside", local("photos/link"));
  }
  // Checks the places a wrongly accepted path would reach: the database beside the allowed
  // folders, the outside folder, which must still hold just its one file, and two folder names
  // that merely begin like allowed ones.
  void expectUntouched() {
    EXPECT_EQ(slurp(local("sorvel.db")), "DB");
    EXPECT_EQ(slurp(tmp / "outside/secret"), "SECRET");
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "outside"), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(local("photos-evil")));
    EXPECT_FALSE(fs::exists(local("backups2")));
  }
  // Sends one path through five commands and returns the replies in that order. The braces
  // evaluate left to right, so earlier commands affect later ones: mkdir may leave a folder where
  // write_file then wants a file. With baseDir 15 a relative path starts at the folder behind
  // local().
  std::vector<Reply> runAll(const std::string& path) {
    json args = {{"path", path}, {"options", {{"baseDir", 15}}}};
    json mkdirArgs = {{"path", path}, {"options", {{"baseDir", 15}, {"recursive", true}}}};
    std::string encoded;
    // Encodes byte by byte for the header, so "/" becomes "%2F". The unsigned type matters: as a
    // negative char, 0xC3 would print as more than two digits and be an invalid argument to
    // isalnum. The buffer fits the percent sign, two digits and the terminator.
    for (unsigned char c : path) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      encoded += std::isalnum(c) ? std::string(1, char(c)) : std::string(buf);
    }
    return {call("plugin:fs|exists", args), call("plugin:fs|mkdir", mkdirArgs),
            writeFile(encoded, "x"), call("plugin:fs|read_dir", args),
            call("plugin:fs|remove", args)};
  }
};

TEST_F(FsScopeTest, AllowsThePhotosAndBackupsFoldersAndWhatIsBelowThem) {
  for (const char* path : {"photos", "backups", "photos/a.jpg", "photos/s/d/x.bin",
                           "backups/20260101.json", "photos/s/../a.jpg", "photos/"}) {
    SCOPED_TRACE(path);
    resetTree();
    // Only the scope refusal is ruled out. Ordinary failures, such as writing to a path that is a
    // folder, are fine here.
    for (const Reply& r : runAll(path)) EXPECT_THAT(r.error, Not(HasSubstr("forbidden path")));
    expectUntouched();
  }
}

TEST_F(FsScopeTest, RefusesEverythingElseBeforeTouchingTheDisk) {
  // Must stay in the order of runAll's replies, because the index below pairs them up.
  const char* commands[] = {"exists", "mkdir", "write_file", "read_dir", "remove"};
  // Covers climbing out with "..", absolute paths, names that share a prefix with an allowed
  // folder, and the link. For "photos/link/../../sorvel.db" the answer is the same whether ".." is
  // applied to the text or after following the link: both end outside the scope.
  for (const char* path :
       {"", ".", "sorvel.db", "photos/../sorvel.db", "../../etc/passwd", "/etc/passwd",
        "photos-evil/a", "photos-evil", "photosx", "backups2", "photos/link", "photos/link/x",
        "photos/link/secret", "photos/link/../../sorvel.db", "photos/\xC3\xA9/../../sorvel.db"}) {
    SCOPED_TRACE(path);
    resetTree();
    auto replies = runAll(path);
    for (std::size_t i = 0; i < replies.size(); ++i) {
      SCOPED_TRACE(commands[i]);
      EXPECT_FALSE(replies[i].ok);
      // The message repeats the path as the caller sent it, not the resolved location.
      EXPECT_EQ(replies[i].error, std::string("forbidden path: ") + path);
    }
    expectUntouched();
  }
}

// An absolute path is judged by where it points, and naming a base folder does not widen that:
// sorvel.db lies directly in the base folder and is still refused.
TEST_F(FsScopeTest, AbsolutePathsMustLieInsideTheScopeThemselves) {
  resetTree();
  spit(local("photos/a.jpg"), "A");
  auto exists = [&](const std::string& p) {
    return call("plugin:fs|exists", {{"path", p}, {"options", {{"baseDir", 15}}}});
  };
  EXPECT_EQ(exists(local("photos/a.jpg").string()).value, true);
  EXPECT_EQ(exists(local("sorvel.db").string()).error,
            "forbidden path: " + local("sorvel.db").string());
  EXPECT_EQ(exists((tmp / "outside/secret").string()).error,
            "forbidden path: " + (tmp / "outside/secret").string());
}

// What counts is where a link ends. One from photos into backups stays within the scope and works,
// as the file arriving in backups/real shows.
TEST_F(FsScopeTest, LinksThatStayInsideAreFollowedAndDanglingOnesRefused) {
  resetTree();
  fs::create_directories(local("backups/real"));
  fs::create_directory_symlink(local("backups/real"), local("photos/inner"));
  // The target does not exist yet, so a check that looks only at existing files would find nothing
  // wrong, while a write through the link would create the file outside.
  fs::create_symlink(tmp / "outside/nothing-yet", local("photos/dangling"));
  EXPECT_TRUE(writeFile("photos%2Finner%2Fp.jpg", "P").ok);
  EXPECT_EQ(slurp(local("backups/real/p.jpg")), "P");
  Reply r = writeFile("photos%2Fdangling", "X");
  EXPECT_EQ(r.error, "forbidden path: photos/dangling");
  EXPECT_FALSE(fs::exists(tmp / "outside/nothing-yet"));
}

TEST_F(FsScopeTest, AFolderThatIsALinkOutsideIsNotTheScope) {
  resetTree();
  fs::remove_all(local("backups"));
  // Now the allowed folder itself is a link. Resolving it and taking the result as the scope would
  // open up the outside folder.
  fs::create_directory_symlink(tmp / "outside", local("backups"));
  EXPECT_EQ(call("plugin:fs|read_dir", {{"path", "backups"}, {"options", {{"baseDir", 15}}}}).error,
            "forbidden path: backups");
}

TEST_F(FsScopeTest, TheBaseFolderDecidesWhatARelativePathMeans) {
  resetTree();
  auto exists = [&](json options) {
    return call("plugin:fs|exists", {{"path", "photos"}, {"options", options}});
  };
  EXPECT_EQ(exists({{"baseDir", 14}}).value, true);  // the same folder on Linux
  // Another base, no base and an unknown number end in the same refusal, so a relative path never
  // falls back to the data folder.
  EXPECT_EQ(exists({{"baseDir", 21}}).error, "forbidden path: photos");
  EXPECT_EQ(exists(json::object()).error, "forbidden path: photos");
  EXPECT_EQ(exists({{"baseDir", 99}}).error, "forbidden path: photos");
  // A number sent as text is a type error and is not converted.
  EXPECT_THAT(exists({{"baseDir", "15"}}).error, HasSubstr("`baseDir` must be an integer"));
}

TEST_F(FsScopeTest, HeadersAreDecodedExactlyOnce) {
  resetTree();
  // One decoding turns "%252F" into the literal text "%2F", giving a name outside the scope. A
  // second decoding would yield photos/a.jpg, which is allowed, so the refusal shows there is
  // none.
  EXPECT_EQ(writeFile("photos%252Fa.jpg", "x").error, "forbidden path: photos%2Fa.jpg");
  // Here one decoding reveals the "..", so the scope check has to run on the decoded path.
  EXPECT_EQ(writeFile("photos%2F..%2Fsorvel.db", "x").error, "forbidden path: photos/../sorvel.db");
  // An encoded zero byte, digits that are not hexadecimal and a sequence cut short are rejected as
  // encoding errors, before the scope is considered.
  EXPECT_THAT(writeFile("photos%2Fa%00.jpg", "x").error, HasSubstr("not valid URI-encoded"));
  EXPECT_THAT(writeFile("photos%2Fa%zz", "x").error, HasSubstr("not valid URI-encoded"));
  EXPECT_THAT(writeFile("photos%2Fa%2", "x").error, HasSubstr("not valid URI-encoded"));
  expectUntouched();
}

TEST_F(FsFixture, UngrantedFileCommandsGetTheAclRefusal) {
  for (const char* cmd : {"plugin:fs|rename", "plugin:fs|copy_file", "plugin:fs|stat",
                          "plugin:fs|truncate", "plugin:fs|read", "plugin:fs|watch"}) {
    // The path is inside the scope, so the refusal can come only from the missing permission.
    Reply r = call(cmd, {{"path", "photos/a"}, {"options", {{"baseDir", 15}}}});
    EXPECT_EQ(r.error, std::string("Command ") + cmd + " not allowed by ACL");
  }
}

TEST_F(FsFixture, WriteFileKeepsEveryByte) {
  fs::create_directories(local("photos"));
  std::mt19937 rng(42);
  // 5 << 20 is 5,242,880 bytes, filled from a fixed seed so the content is the same on each run.
  std::string big(5 << 20, '\0');
  for (char& c : big) c = static_cast<char>(rng());
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));

  ASSERT_TRUE(writeFile("photos%2Fbig.bin", big).ok);
  // Compared inside EXPECT_TRUE so that a failure does not print both five-megabyte strings.
  EXPECT_TRUE(slurp(local("photos/big.bin")) == big);
  ASSERT_TRUE(writeFile("photos%2Fall.bin", all).ok);
  EXPECT_EQ(slurp(local("photos/all.bin")), all);
  ASSERT_TRUE(writeFile("photos%2Fmy%20photo%20%C3%A9.jpg", "JPEG").ok);
  EXPECT_EQ(slurp(local("photos/my photo \xC3\xA9.jpg")), "JPEG");

  // Replacing with a shorter body leaves exactly the shorter file, and no temporary sibling.
  ASSERT_TRUE(writeFile("photos%2Fbig.bin", "short").ok);
  EXPECT_EQ(slurp(local("photos/big.bin")), "short");
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(local("photos"))) names.push_back(e.path().filename());
  EXPECT_THAT(names,
              ::testing::UnorderedElementsAre("big.bin", "all.bin", "my photo \xC3\xA9.jpg"));
  // An empty body still has to create the file.
  ASSERT_TRUE(writeFile("photos%2Fempty.bin", "").ok);
  EXPECT_EQ(fs::file_size(local("photos/empty.bin")), 0u);
}

// Each request fails for a different reason: malformed options, a parent folder that does not
// exist, a target that is a folder, an option of the wrong type and no path at all.
TEST_F(FsFixture, WriteFileRefusesBadRequestsClearly) {
  fs::create_directories(local("photos"));
  EXPECT_THAT(writeFile("photos%2Fa", "x", "{not json").error,
              HasSubstr("header `options` must be a JSON object"));
  EXPECT_THAT(writeFile("photos%2Fa", "x", "[1]").error,
              HasSubstr("header `options` must be a JSON object"));
  EXPECT_THAT(writeFile("photos%2Fmissing%2Fa", "x").error, HasSubstr("No such file"));
  EXPECT_THAT(writeFile("photos", "x").error, HasSubstr("Is a directory"));
  EXPECT_THAT(writeFile("photos%2Fa", "x", R"({"baseDir":15,"append":"yes"})").error,
              HasSubstr("`append` must be a boolean"));
  // Built by hand because writeFile() puts a path header on each request.
  Invocation inv;
  inv.command = "plugin:fs|write_file";
  EXPECT_THAT(router->call(std::move(inv)).error, HasSubstr("missing field `path`"));
  // None of the failures may leave a partial or temporary file behind.
  EXPECT_TRUE(fs::is_empty(local("photos")));
}

// Append extends the file, so "a" then "b" reads "ab". createNew fails if the file exists, and
// create set to false fails if it does not.
TEST_F(FsFixture, WriteFileOptionsAppendAndCreateNew) {
  fs::create_directories(local("backups"));
  ASSERT_TRUE(writeFile("backups%2Flog.txt", "a").ok);
  ASSERT_TRUE(writeFile("backups%2Flog.txt", "b", R"({"baseDir":15,"append":true})").ok);
  EXPECT_EQ(slurp(local("backups/log.txt")), "ab");
  EXPECT_THAT(writeFile("backups%2Flog.txt", "c", R"({"baseDir":15,"createNew":true})").error,
              HasSubstr("File exists"));
  EXPECT_THAT(writeFile("backups%2Fnew.txt", "c", R"({"baseDir":15,"create":false})").error,
              HasSubstr("No such file"));
  // The refused createNew must not have emptied the existing file.
  EXPECT_EQ(slurp(local("backups/log.txt")), "ab");
}

TEST_F(FsFixture, MkdirExistsReadDirAndRemove) {
  json base = {{"baseDir", 15}};
  auto args = [&](const std::string& p, json extra = json::object()) {
    json o = base;
    // Entries in extra are added to the base folder option, replacing any of the same name.
    o.update(extra);
    return json{{"path", p}, {"options", o}};
  };
  EXPECT_EQ(call("plugin:fs|exists", args("photos")).value, false);
  // Without recursive, the parent has to exist already.
  EXPECT_THAT(call("plugin:fs|mkdir", args("photos/a/b")).error, HasSubstr("No such file"));
  ASSERT_TRUE(call("plugin:fs|mkdir", args("photos/a/b", {{"recursive", true}})).ok);
  // With recursive, an existing folder counts as success; without it, the same call reports that
  // the folder exists.
  ASSERT_TRUE(call("plugin:fs|mkdir", args("photos/a/b", {{"recursive", true}})).ok);
  EXPECT_THAT(call("plugin:fs|mkdir", args("photos/a/b")).error, HasSubstr("File exists"));
  ASSERT_TRUE(call("plugin:fs|mkdir", args("backups")).ok);
  EXPECT_EQ(call("plugin:fs|exists", args("photos/a/b")).value, true);

  spit(local("photos/z.jpg"), "Z");
  fs::create_symlink(local("photos/z.jpg"), local("photos/l.jpg"));
  Reply list = call("plugin:fs|read_dir", args("photos"));
  ASSERT_TRUE(list.ok) << list.error;
  // Arrays compare in order, so the listing has to come sorted by name. The link is described as a
  // link and not as the file it points to, hence isFile is false.
  EXPECT_EQ(list.value, json::parse(R"([
    {"name":"a","isDirectory":true,"isFile":false,"isSymlink":false},
    {"name":"l.jpg","isDirectory":false,"isFile":false,"isSymlink":true},
    {"name":"z.jpg","isDirectory":false,"isFile":true,"isSymlink":false}])"));
  EXPECT_THAT(call("plugin:fs|read_dir", args("photos/z.jpg")).error, HasSubstr("Not a directory"));

  // A folder goes only when empty; a link goes, not what it points at.
  EXPECT_THAT(call("plugin:fs|remove", args("photos", {{"recursive", true}})).error,
              HasSubstr("the folder is not empty"));
  EXPECT_THAT(call("plugin:fs|remove", args("photos/a")).error, HasSubstr("not empty"));
  EXPECT_TRUE(fs::exists(local("photos/a/b")));
  ASSERT_TRUE(call("plugin:fs|remove", args("photos/l.jpg")).ok);
  EXPECT_TRUE(fs::exists(local("photos/z.jpg")));
  ASSERT_TRUE(call("plugin:fs|remove", args("photos/z.jpg")).ok);
  ASSERT_TRUE(call("plugin:fs|remove", args("photos/a/b")).ok);
  EXPECT_FALSE(fs::exists(local("photos/a/b")));
  EXPECT_THAT(call("plugin:fs|remove", args("photos/z.jpg")).error, HasSubstr("No such file"));
  EXPECT_THAT(call("plugin:fs|exists", {{"path", 5}}).error, HasSubstr("must be a string"));
  EXPECT_THAT(call("plugin:fs|exists", json::object()).error, HasSubstr("missing field `path`"));
}

TEST_F(FsFixture, OtherGrantedCommandsStayInTheScope) {
  fs::create_directories(local("backups"));
  // The size is 7 + 6 + 1 = 14 bytes: "line1" with CR LF, "line2" with LF, and one byte that is
  // not valid UTF-8.
  spit(local("backups/b.json"), "line1\r\nline2\n\xFF");
  spit(local("sorvel.db"), "DB");
  json args = {{"path", "backups/b.json"}, {"options", {{"baseDir", 15}}}};
  // Compares just the start, leaving open how the invalid last byte appears in text.
  EXPECT_EQ(call("plugin:fs|read_text_file", args).value.get<std::string>().substr(0, 5), "line1");
  Reply bytes = call("plugin:fs|read_file", args);
  ASSERT_EQ(bytes.value.size(), 14u);
  // Bytes arrive as unsigned numbers, so 0xFF is 255 and not -1.
  EXPECT_EQ(bytes.value.back(), 255);

  // The first call returns an id for the open reader, and each later call with that id gives one
  // line.
  Reply rid = call("plugin:fs|read_text_file_lines", args);
  ASSERT_TRUE(rid.ok) << rid.error;
  std::vector<json> lines;
  // Five rounds are more than the three lines need, so a reader that never signals its end makes
  // the test fail instead of hang.
  for (int i = 0; i < 5; ++i) {
    Reply next = call("plugin:fs|read_text_file_lines_next", {{"rid", rid.value}});
    if (!next.ok || next.value.is_null()) break;
    lines.push_back(next.value);
  }
  ASSERT_EQ(lines.size(), 3u);
  // The line ending is removed, including the CR.
  EXPECT_EQ(lines[0], "line1");
  EXPECT_EQ(lines[1], "line2");
  // Reaching the end also releases the reader, so its id no longer works.
  EXPECT_THAT(call("plugin:fs|read_text_file_lines_next", {{"rid", rid.value}}).error,
              HasSubstr("is invalid"));

  Reply fd =
      call("plugin:fs|open", {{"path", "backups/new.txt"},
                              {"options", {{"baseDir", 15}, {"write", true}, {"create", true}}}});
  ASSERT_TRUE(fd.ok) << fd.error;
  // The numbers 104 and 105 are the bytes of "hi"; the reply is the count written.
  Reply w = call("plugin:fs|write", {{"rid", fd.value}, {"data", {104, 105}}});
  EXPECT_EQ(w.value, 2) << w.error;
  // The same command in its raw form: the id travels in a header and the data is the body itself.
  Invocation raw;
  raw.command = "plugin:fs|write";
  raw.headers["rid"] = fd.value.dump();
  raw.body = "!";
  EXPECT_EQ(router->call(std::move(raw)).value, 1);
  // The file has not been closed, so the writes must already be visible, and the second must
  // continue where the first ended.
  EXPECT_EQ(slurp(local("backups/new.txt")), "hi!");
  // 300 does not fit in a byte and must be rejected, not cut down to 44.
  EXPECT_THAT(call("plugin:fs|write", {{"rid", fd.value}, {"data", {300}}}).error,
              HasSubstr("array of bytes"));
  EXPECT_THAT(call("plugin:fs|write", {{"rid", 999}, {"data", {1}}}).error,
              HasSubstr("is invalid"));

  // These commands open files by path as well, so each has to apply the scope itself.
  for (const char* cmd : {"plugin:fs|read_text_file", "plugin:fs|read_file",
                          "plugin:fs|read_text_file_lines", "plugin:fs|open"})
    EXPECT_EQ(call(cmd, {{"path", "sorvel.db"}, {"options", {{"baseDir", 15}}}}).error,
              "forbidden path: sorvel.db");
}

TEST_F(FsFixture, CommandsRunOnTheirThreads) {
  fs::create_directories(local("photos"));
  std::promise<Reply> done;
  Invocation inv;
  inv.command = "plugin:fs|write_file";
  inv.body = "W";
  inv.headers = {{"path", "photos/w.bin"}, {"options", R"({"baseDir":15})"}};
  // dispatch answers through a callback, so the promise carries the reply back and get() blocks
  // until it is there. The wait also keeps the captured promise alive until it has been set.
  router->dispatch(std::move(inv), [&](Reply r) { done.set_value(std::move(r)); });
  Reply r = done.get_future().get();
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(slurp(local("photos/w.bin")), "W");
}

// resolvePhotoFile works on absolute paths and returns the real file, or nothing. It is narrower
// than the command scope: backups is refused here, and so are folders.
TEST_F(FsFixture, PhotoAddressesServeOnlyFilesBelowThePhotosFolder) {
  fs::create_directories(local("photos/sub"));
  fs::create_directories(local("backups"));
  fs::create_directories(local("photos-evil"));
  fs::create_directories(tmp / "outside");
  spit(local("photos/a.jpg"), "A");
  spit(local("photos/sub/b.jpg"), "B");
  spit(local("backups/x.json"), "{}");
  spit(local("photos-evil/e.jpg"), "E");
  spit(local("sorvel.db"), "DB");
  spit(tmp / "outside/o.jpg", "O");
  // One link leaves the photos folder and must be refused; the other stays inside and must resolve
  // to a.jpg, the file it points to.
  fs::create_symlink(tmp / "outside/o.jpg", local("photos/out.jpg"));
  fs::create_symlink(local("photos/a.jpg"), local("photos/alias.jpg"));

  // Paths with ".." are resolved before the decision: "sub/../a.jpg" is accepted as a.jpg, while
  // "photos/../sorvel.db" is not. The last entry ends in a zero byte, which a C string call would
  // drop and so find the real a.jpg.
  struct Case {
    std::string path;
    std::optional<fs::path> expected;
  } cases[] = {
      {local("photos/a.jpg").string(), local("photos/a.jpg")},
      {local("photos/sub/b.jpg").string(), local("photos/sub/b.jpg")},
      {local("photos/sub/../a.jpg").string(), local("photos/a.jpg")},
      {local("photos/alias.jpg").string(), local("photos/a.jpg")},
      {local("photos").string(), std::nullopt},
      {local("photos/sub").string(), std::nullopt},
      {local("photos/missing.jpg").string(), std::nullopt},
      {local("photos/../sorvel.db").string(), std::nullopt},
      {local("backups/x.json").string(), std::nullopt},
      {local("photos-evil/e.jpg").string(), std::nullopt},
      {local("photos/out.jpg").string(), std::nullopt},
      {"photos/a.jpg", std::nullopt},
      {"", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {local("photos/a.jpg").string() + std::string(1, '\0'), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(resolvePhotoFile(paths, c.path), c.expected);
  }
}

}  // namespace
}  // namespace sorvel::testing
