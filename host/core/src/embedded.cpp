/*
 * Serves the page's files from a table of Brotli-compressed data built into the program. A request
 * path goes through lookupPage, which calls back with exact paths; each is looked up in the table,
 * unpacked in full and paired with a content type taken from its extension. Nothing is cached, so
 * each successful lookup decompresses again.
 */
#include "sorvel/embedded.hpp"

#include <brotli/decode.h>

#include "sorvel/request_core.hpp"
#include "sorvel_bridge_text.hpp"

namespace sorvel {

namespace {

// Compares whole paths, case included. An entry whose data is null counts as absent. The result
// points into the table, which must outlive its use.
const EmbeddedFile* find(const EmbeddedTable& table, std::string_view path) {
  for (std::size_t i = 0; i < table.count; ++i)
    if (table.files[i].path == path && table.files[i].data) return &table.files[i];
  return nullptr;
}

// Unpacks without knowing the final size: the decoder keeps its output in its own buffer and the
// loop drains it chunk by chunk.
std::optional<std::string> decompress(const EmbeddedFile& f) {
  std::string out;
  BrotliDecoderState* st = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!st) return std::nullopt;
  size_t availIn = f.size;
  const uint8_t* next = f.data;
  BrotliDecoderResult r = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  while (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    // Zero output space and no output pointer make the decoder hold its output for
    // BrotliDecoderTakeOutput.
    size_t availOut = 0;
    r = BrotliDecoderDecompressStream(st, &availIn, &next, &availOut, nullptr, nullptr);
    const uint8_t* chunk;
    size_t n = 0;
    while ((chunk = BrotliDecoderTakeOutput(st, &n)) && n)
      out.append(reinterpret_cast<const char*>(chunk), n);
  }
  BrotliDecoderDestroyInstance(st);
  // Data that ends early stops the loop with "needs more input", which is refused here like
  // corrupt data, so a partial file is never returned.
  if (r != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return out;
}

}  // namespace

std::string mimeTypeFor(std::string_view path) {
  auto dot = path.rfind('.');
  auto slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: "v1.2/readme" has its dot at 2 and its slash
  // at 4, so it has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return "application/octet-stream";
  std::string ext(path.substr(dot + 1));
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, const char*> kTypes[] = {
      {"html", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"json", "application/json"},
      {"map", "application/json"},
      {"webmanifest", "application/manifest+json"},
      {"svg", "image/svg+xml"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},
      {"webp", "image/webp"},
      {"ico", "image/x-icon"},
      {"woff", "font/woff"},
      {"woff2", "font/woff2"},
      {"ttf", "font/ttf"},
      {"otf", "font/otf"},
      {"txt", "text/plain; charset=utf-8"},
      {"wasm", "application/wasm"},
  };
  // The extension was lowered above, so "img/Logo.PNG" gives "png" and then "image/png".
  for (auto& [e, m] : kTypes)
    if (ext == e) return m;
  return "application/octet-stream";
}

// Gives nullopt both for an unknown path and for data that fails to unpack; the caller can't tell
// them apart.
std::optional<ServedFile> embeddedFile(const EmbeddedTable& table, std::string_view exactPath) {
  const EmbeddedFile* f = find(table, exactPath);
  if (!f) return std::nullopt;
  auto bytes = decompress(*f);
  if (!bytes) return std::nullopt;
  return ServedFile{std::string(f->path), mimeTypeFor(f->path), std::move(*bytes)};
}

std::optional<ServedFile> serveEmbedded(const EmbeddedTable& table, std::string_view requestPath) {
  return lookupPage([&](const std::string& path) { return embeddedFile(table, path); },
                    requestPath);
}

std::string_view bridgeScript() { return kBridgeJs; }

}  // namespace sorvel
