// The embedding round trip: a folder of awkward files through the generator, compiled,
// and read back through the table exactly as the programs read it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "sorvel/embedded.hpp"

namespace fs = std::filesystem;
using namespace sorvel;

namespace {

std::map<std::string, std::string> fixtureFiles() {
  std::map<std::string, std::string> files;
  fs::path root = SORVEL_EMBED_FIXTURE_DIR;
  for (auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    files["/" + fs::relative(e.path(), root).generic_string()] = ss.str();
  }
  return files;
}

}  // namespace

TEST(Embedgen, EveryFileReadsBackByteForByte) {
  auto files = fixtureFiles();
  // Quotes, backslashes, question marks, zero bytes, every byte value, an empty file and a
  // name with a space: each one must come back unchanged.
  ASSERT_GE(files.size(), 3u);
  const EmbeddedTable& table = embeddedInterface();
  EXPECT_EQ(table.count, files.size());
  for (const auto& [path, bytes] : files) {
    auto served = embeddedFile(table, path);
    ASSERT_TRUE(served.has_value()) << path;
    EXPECT_EQ(served->bytes, bytes) << path;
  }
}

TEST(Embedgen, TableHoldsNoOtherPaths) {
  auto files = fixtureFiles();
  const EmbeddedTable& table = embeddedInterface();
  for (std::size_t i = 0; i < table.count; ++i)
    EXPECT_TRUE(files.count(std::string(table.files[i].path))) << table.files[i].path;
}
