// Compresses every file below a folder with brotli and writes a C++ source that
// holds them as the embedded table, keyed by request path.
#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

static std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

static std::string compress(const std::string& in) {
  size_t outSize = BrotliEncoderMaxCompressedSize(in.size());
  if (outSize == 0) outSize = in.size() + 1024;
  std::string out(outSize, '\0');
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             in.size(), reinterpret_cast<const uint8_t*>(in.data()), &outSize,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    std::cerr << "brotli compression failed\n";
    std::exit(1);
  }
  out.resize(outSize);
  return out;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sorvel_embedgen <dist-dir> <out.cpp>\n";
    return 2;
  }
  fs::path root = argv[1];
  std::vector<std::pair<std::string, fs::path>> files;
  for (auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    files.emplace_back("/" + fs::relative(e.path(), root).generic_string(), e.path());
  }
  std::sort(files.begin(), files.end());
  std::ostringstream out;
  out << "// Generated: the interface's build output, brotli-compressed.\n"
         "#include \"sorvel/embedded.hpp\"\n\nnamespace sorvel {\nnamespace {\n";
  for (size_t i = 0; i < files.size(); ++i) {
    std::string c = compress(readFile(files[i].second));
    out << "const unsigned char f" << i << "[] = {";
    for (size_t j = 0; j < c.size(); ++j) {
      if (j % 24 == 0) out << "\n";
      out << static_cast<unsigned>(static_cast<unsigned char>(c[j])) << ",";
    }
    out << "};\n";
  }
  out << "const EmbeddedFile kFiles[] = {\n";
  for (size_t i = 0; i < files.size(); ++i)
    out << "  {\"" << files[i].first << "\", f" << i << ", sizeof f" << i << "},\n";
  if (files.empty()) out << "  {\"\", nullptr, 0},\n";
  out << "};\n}  // namespace\n\nconst EmbeddedTable& embeddedInterface() {\n"
         "  static const EmbeddedTable t{kFiles, "
      << files.size() << "};\n  return t;\n}\n\n}  // namespace sorvel\n";
  std::ofstream o(argv[2], std::ios::binary);
  o << out.str();
  return o ? 0 : 1;
}
