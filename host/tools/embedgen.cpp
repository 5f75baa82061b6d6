// Compresses every file below a folder with brotli and writes a C++ source that
// holds them as the embedded table, keyed by request path.
//
// Rebuilds must stay cheap, because the interface build rewrites every file even when
// nothing in it changed:
// - each file's compressed form is kept in a cache named by the SHA-256 of its bytes, so
//   only new or changed files are compressed again (on all cores);
// - the source is rewritten only when its text changes, so an unchanged interface leaves
//   nothing for the compiler or the linker;
// - the bytes are string literals, which the compiler reads far faster than lists of numbers.
#include <brotli/encode.h>
#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

// Writes through a temporary file and a rename, so a reader (or a later run after a crash)
// never sees half a file.
bool writeFileAtomic(const fs::path& p, const std::string& bytes) {
  fs::path tmp = p;
  tmp += ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  {
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!o.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, p, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

std::string sha256Hex(const std::string& in) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!EVP_Digest(in.data(), in.size(), md, &len, EVP_sha256(), nullptr)) {
    std::cerr << "sha256 failed\n";
    std::exit(1);
  }
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (unsigned i = 0; i < len; ++i) {
    s += hex[md[i] >> 4];
    s += hex[md[i] & 15];
  }
  return s;
}

bool compress(const std::string& in, std::string& out) {
  size_t outSize = BrotliEncoderMaxCompressedSize(in.size());
  if (outSize == 0) outSize = in.size() + 1024;
  out.assign(outSize, '\0');
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             in.size(), reinterpret_cast<const uint8_t*>(in.data()), &outSize,
                             reinterpret_cast<uint8_t*>(out.data())))
    return false;
  out.resize(outSize);
  return true;
}

// The bytes as a C++ string literal: printable characters as they are, the rest as
// three-digit octal escapes (which, unlike \x, never swallow a following digit).
void appendLiteral(std::string& out, const std::string& bytes) {
  out += "\"";
  size_t lineStart = out.size();
  for (unsigned char c : bytes) {
    if (out.size() - lineStart > 100) {
      out += "\"\n\"";
      lineStart = out.size();
    }
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      char esc[5] = {'\\', static_cast<char>('0' + (c >> 6)),
                     static_cast<char>('0' + ((c >> 3) & 7)), static_cast<char>('0' + (c & 7)), 0};
      out += esc;
    }
  }
  out += "\"";
}

// The request path as a C++ string literal.
std::string quotedPath(const std::string& path) {
  std::string out;
  appendLiteral(out, path);
  return out;
}

struct Entry {
  std::string requestPath;
  fs::path source;
  fs::path blob;  // cached compressed bytes
  std::string raw;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: sorvel_embedgen <dist-dir> <out.cpp> [cache-dir]\n";
    return 2;
  }
  fs::path root = argv[1];
  fs::path outPath = argv[2];
  fs::path cacheDir = argc == 4 ? fs::path(argv[3]) : fs::path(outPath.string() + ".blobs");
  std::error_code ec;
  fs::create_directories(cacheDir, ec);
  if (ec) {
    std::cerr << "cannot create " << cacheDir << ": " << ec.message() << "\n";
    return 1;
  }

  std::vector<Entry> files;
  for (auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    files.push_back({"/" + fs::relative(e.path(), root).generic_string(), e.path(), {}, {}});
  }
  std::sort(files.begin(), files.end(),
            [](const Entry& a, const Entry& b) { return a.requestPath < b.requestPath; });

  std::vector<size_t> toCompress;
  std::set<fs::path> used;
  for (size_t i = 0; i < files.size(); ++i) {
    Entry& f = files[i];
    if (!readFile(f.source, f.raw)) {
      std::cerr << "cannot read " << f.source << "\n";
      return 1;
    }
    f.blob = cacheDir / (sha256Hex(f.raw) + ".br");
    used.insert(f.blob);
    if (!fs::is_regular_file(f.blob)) toCompress.push_back(i);
  }

  // Compress what the cache lacks, on every core.
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    for (size_t k; (k = next.fetch_add(1)) < toCompress.size();) {
      Entry& f = files[toCompress[k]];
      std::string c;
      if (!compress(f.raw, c) || !writeFileAtomic(f.blob, c)) {
        std::cerr << "cannot compress " << f.source << "\n";
        failed = true;
      }
    }
  };
  unsigned n = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(),
                                               static_cast<unsigned>(toCompress.size())));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < n; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  if (failed) return 1;

  std::string out =
      "// Generated: the interface's build output, brotli-compressed.\n"
      "#include \"sorvel/embedded.hpp\"\n\nnamespace sorvel {\nnamespace {\n";
  for (size_t i = 0; i < files.size(); ++i) {
    std::string c;
    if (!readFile(files[i].blob, c) || c.empty()) {
      std::cerr << "cannot read " << files[i].blob << "\n";
      return 1;
    }
    // A string literal ends in a zero of its own; the table's size leaves it out.
    out += "const unsigned char f" + std::to_string(i) + "[] =\n";
    appendLiteral(out, c);
    out += ";\n";
  }
  out += "const EmbeddedFile kFiles[] = {\n";
  for (size_t i = 0; i < files.size(); ++i) {
    std::string id = "f" + std::to_string(i);
    out += "  {" + quotedPath(files[i].requestPath) + ", " + id + ", sizeof " + id + " - 1},\n";
  }
  if (files.empty()) out += "  {\"\", nullptr, 0},\n";
  out +=
      "};\n}  // namespace\n\nconst EmbeddedTable& embeddedInterface() {\n"
      "  static const EmbeddedTable t{kFiles, " +
      std::to_string(files.size()) + "};\n  return t;\n}\n\n}  // namespace sorvel\n";

  // Unchanged text keeps the file's time, so the build has nothing to compile.
  std::string old;
  if (!(fs::exists(outPath) && readFile(outPath, old) && old == out) &&
      !writeFileAtomic(outPath, out)) {
    std::cerr << "cannot write " << outPath << "\n";
    return 1;
  }

  // Forget blobs of files that are gone (and leftovers of an interrupted run), so the
  // cache stays the size of one build.
  for (auto& e : fs::directory_iterator(cacheDir, ec))
    if (!used.count(e.path())) fs::remove(e.path(), ec);
  return 0;
}
