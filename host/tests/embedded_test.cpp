/*
 * Checks how request paths are answered from a table of Brotli-compressed files held in memory.
 * Each test fills a FakeTable, which compresses the fixtures and keeps their storage alive, and
 * passes its table to serveEmbedded. The answer is compared by chosen path, decompressed bytes and
 * MIME type. A missing answer is part of the contract too: it is expected when there is no index
 * page or the stored data cannot be decompressed.
 */
#include "sorvel/embedded.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

using namespace sorvel;

namespace {

// Fixture speed only: the decoder reads every quality level alike.
constexpr int kQuality = 5;

std::string compress(const std::string& raw) {
  std::string out(BrotliEncoderMaxCompressedSize(raw.size()), '\0');
  // In and out value: the encoder reads it as the buffer's capacity and overwrites it with the
  // length written, which the resize below then uses.
  size_t size = out.size();
  bool ok = BrotliEncoderCompress(kQuality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, raw.size(),
                                  reinterpret_cast<const uint8_t*>(raw.data()), &size,
                                  reinterpret_cast<uint8_t*>(out.data()));
  if (!ok) throw std::runtime_error("brotli compression failed");
  out.resize(size);
  return out;
}

// An embedded table built in the test, as the generated assets library would hold it.
class FakeTable {
 public:
  void add(std::string path, const std::string& raw) {
    addCompressed(std::move(path), compress(raw));
  }
  // Stores the bytes as given, so a test can also plant data that is not valid Brotli.
  void addCompressed(std::string path, std::string compressed) {
    paths_.push_back(std::move(path));
    blobs_.push_back(std::move(compressed));
    // The entry points into the strings just stored. A short string keeps its characters inside
    // the object itself, so moving it, as a growing vector would, could leave the entry dangling.
    files_.push_back({paths_.back(), reinterpret_cast<const unsigned char*>(blobs_.back().data()),
                      blobs_.back().size()});
  }
  // Built from the current address and size of files_, so fetch it again after an add, which may
  // move the vector.
  EmbeddedTable table() const { return {files_.data(), files_.size()}; }

 private:
  std::deque<std::string> paths_;  // deque: stable addresses for the views
  std::deque<std::string> blobs_;
  std::vector<EmbeddedFile> files_;
};

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

}  // namespace

TEST(ServeEmbedded, ResolvesRequestPaths) {
  FakeTable t;
  t.add("/index.html", "<!doctype html>root");
  t.add("/a.html", "page a");
  t.add("/dir/index.html", "dir index");
  t.add("/assets/x.js", "console.log(1)");
  // Both names could answer "/dup"; the exact one has to win over the one with ".html" added.
  t.add("/dup", "exact");
  t.add("/dup.html", "with html");

  // Query and fragment are ignored. "/a" finds "/a.html", "/dir" finds "/dir/index.html", and a
  // path with no match gets the root page, even one that looks like an asset.
  struct Case {
    const char* request;
    const char* served;
  } cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"/operations/production", "/index.html"},
      {"/a", "/a.html"},
      {"/a.html", "/a.html"},
      {"/dir", "/dir/index.html"},
      {"/dir/", "/dir/index.html"},
      {"/assets/x.js?v=1#f", "/assets/x.js"},
      {"/assets/x.js#frag", "/assets/x.js"},
      {"/dup", "/dup"},
      {"/assets/missing.js", "/index.html"},
      {"/unknown/deep/path?q=1", "/index.html"},
  };
  for (const auto& c : cases) {
    auto served = serveEmbedded(t.table(), c.request);
    // Stops here when there is no answer, because the next line dereferences it.
    ASSERT_TRUE(served) << c.request;
    EXPECT_EQ(served->path, c.served) << c.request;
  }
  EXPECT_EQ(serveEmbedded(t.table(), "/a")->bytes, "page a");
}

TEST(ServeEmbedded, NoAnswerWithoutIndexOrWithBrokenData) {
  FakeTable empty;
  EXPECT_FALSE(serveEmbedded(empty.table(), "/"));

  FakeTable broken;
  broken.addCompressed("/index.html", "not brotli at all");
  // The run of x shrinks to almost nothing while the 5000 random bytes hardly shrink, so cutting
  // at half the size ends the stream well inside its data.
  std::string good = compress(std::string(10000, 'x') + randomBytes(5000, 7));
  broken.addCompressed("/truncated.js", good.substr(0, good.size() / 2));
  EXPECT_FALSE(serveEmbedded(broken.table(), "/"));
  EXPECT_FALSE(serveEmbedded(broken.table(), "/truncated.js"));
}

TEST(ServeEmbedded, DecompressesByteExact) {
  std::string large;
  // Grows past 3,000,000 bytes with varied but compressible text: i = 1 gives 7919, and i = 14
  // gives 110866 % 104729 = 6137. The loop ends near i = 100,000, so the product stays within an
  // int.
  for (int i = 0; large.size() < 3'000'000; ++i)
    large +=
        "export const v" + std::to_string(i) + " = " + std::to_string(i * 7919 % 104729) + ";\n";
  std::string binary = randomBytes(300'000, 42);
  // Holds zero bytes and values above 127, which break code that treats the content as a C string
  // or as signed numbers.
  std::string everyByte;
  for (int i = 0; i < 256; ++i) everyByte.push_back(static_cast<char>(i));

  FakeTable t;
  t.add("/index.html", "<html></html>");
  t.add("/assets/big.js", large);
  t.add("/assets/blob.woff2", binary);
  t.add("/bytes.png", everyByte);
  t.add("/empty.json", "");

  EXPECT_EQ(serveEmbedded(t.table(), "/assets/big.js")->bytes, large);
  EXPECT_EQ(serveEmbedded(t.table(), "/assets/blob.woff2")->bytes, binary);
  EXPECT_EQ(serveEmbedded(t.table(), "/bytes.png")->bytes, everyByte);
  // An empty file is still an answer, with an empty body, and must not be confused with no answer
  // or fall back to the root page.
  auto empty = serveEmbedded(t.table(), "/empty.json");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->path, "/empty.json");
  EXPECT_EQ(empty->bytes, "");
}

// The type follows the last extension, in either case: "index.js.map" counts as map, not js. A dot
// in a folder name does not count, so "/dir.v2/noextension" gets the generic type.
TEST(ServeEmbedded, MimeTypes) {
  struct Case {
    const char* path;
    const char* mime;
  } cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-AbC.js", "text/javascript; charset=utf-8"},
      {"/assets/index.css", "text/css; charset=utf-8"},
      {"/icon.svg", "image/svg+xml"},
      {"/data.json", "application/json"},
      {"/assets/index.js.map", "application/json"},
      {"/manifest.webmanifest", "application/manifest+json"},
      {"/assets/font.woff2", "font/woff2"},
      {"/logo.png", "image/png"},
      {"/LOGO.PNG", "image/png"},
      {"/noextension", "application/octet-stream"},
      {"/dir.v2/noextension", "application/octet-stream"},
      {"/file.unknownext", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(mimeTypeFor(c.path), c.mime) << c.path;

  FakeTable t;
  t.add("/index.html", "x");
  t.add("/manifest.webmanifest", "{}");
  EXPECT_EQ(serveEmbedded(t.table(), "/manifest.webmanifest")->mime, "application/manifest+json");
  // Nothing matches this path, so the type must be that of the root page served in its place.
  EXPECT_EQ(serveEmbedded(t.table(), "/somewhere")->mime, "text/html; charset=utf-8");
}
