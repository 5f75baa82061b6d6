#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sorvel {

// One interface file stored brotli-compressed inside the program.
struct EmbeddedFile {
  std::string_view path;  // request path, e.g. "/index.html"
  const unsigned char* data;
  std::size_t size;
};

struct EmbeddedTable {
  const EmbeddedFile* files;
  std::size_t count;
};

struct ServedFile {
  std::string path;  // the table entry that answered
  std::string mime;
  std::string bytes;  // decompressed
};

// The file stored under exactly this request path, decompressed; nullopt when there is none
// or it cannot be read.
std::optional<ServedFile> embeddedFile(const EmbeddedTable& table, std::string_view exactPath);

// The page lookup (lookupPage) over the table. Query and fragment are ignored.
std::optional<ServedFile> serveEmbedded(const EmbeddedTable& table, std::string_view requestPath);

std::string mimeTypeFor(std::string_view path);

// The interface's build output; defined by the generated assets library.
const EmbeddedTable& embeddedInterface();

// The page bridge script (window.__SORVEL_HOST__), injected before the bundle runs.
std::string_view bridgeScript();

}  // namespace sorvel
