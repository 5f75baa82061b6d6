#pragma once
// The one request path of both transports. The window (its own URI scheme) and the
// loopback test server (HTTP) only move bytes: what a request
// means, how it is decoded and what it is answered lives here, so tests through the test
// server see what the window sees.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sorvel/embedded.hpp"
#include "sorvel/host_paths.hpp"
#include "sorvel/router.hpp"

namespace sorvel {

inline constexpr std::string_view kIpcPrefix = "/__ipc/";
inline constexpr std::string_view kPhotoPrefix = "/__photo/";
inline constexpr std::string_view kTokenName = "sorvel_token";

// One request as a transport received it.
struct Request {
  std::string method;  // "GET", "POST", ...
  std::string target;  // path and query, percent-encoded as sent: "/__ipc/plugin%3Asql%7Cload"
  std::map<std::string, std::string> headers;  // lower-case names, values exactly as sent
  std::string body;
};

// One answer. A photo is answered with its file, for the transport to stream.
struct Response {
  int status = 200;
  std::string type;  // Content-Type, with parameters
  std::string body;
  std::optional<std::filesystem::path> file;                 // the body is this file's bytes
  std::vector<std::pair<std::string, std::string>> headers;  // Cache-Control, Set-Cookie, ...
};

// Decodes %XX escapes once; nullopt on a broken escape or an encoded NUL, which no name,
// path or address of this program holds.
std::optional<std::string> percentDecode(std::string_view text);

// A page file by its exact request path (no query), or nullopt.
using PageFinder = std::function<std::optional<ServedFile>(const std::string& exactPath)>;

// The page lookup: the path as is, then + ".html", then + "/index.html", otherwise
// "/index.html", so every address of the interface's router loads the interface.
std::optional<ServedFile> lookupPage(const PageFinder& find, std::string_view requestPath);

// A regular file below `root` for a request path, links resolved; nullopt when the path
// leaves the root in any way.
std::optional<ServedFile> folderFile(const std::filesystem::path& root, const std::string& path);

// A POST to /__ipc/<command>: a JSON body (by its content type) becomes the arguments, any
// other stays the raw body (write_file); the URI-encoded `path` header is decoded here, once.
// Throws CommandError when the arguments cannot be read.
Invocation invocationFromRequest(std::string command, std::string body,
                                 std::map<std::string, std::string> headers);

// With SORVEL_IPC_TIMING=1 in the environment, a command's answer carries a Server-Timing
// header with where the host spent its time, for the benchmarks to read in the page.
bool ipcTimingEnabled();
// Adds `name;dur=<ms>` to the answer's Server-Timing header.
void addServerTiming(Response& response, std::string_view name, double ms);

class RequestCore {
 public:
  struct Options {
    PageFinder pages;   // exact lookup of the page files
    std::string token;  // when set, every request must carry it (test server)
    std::function<void(ServedFile&)> adjustStartPage;  // applied to "/index.html" answers
  };

  RequestCore(Router& router, const HostPaths& paths, Options options);

  // Answers one request. `emit` carries a command's channel events; without it they travel
  // in the command's reply as "events". `done` may run on a worker thread.
  void handle(Request request, EventSink emit, std::function<void(Response)> done) const;

 private:
  std::optional<Response> refuseWithoutToken(const Request& request) const;
  void command(Request request, const std::string& encodedName, EventSink emit,
               std::function<void(Response)> done) const;
  Response photo(const std::string& encodedPath) const;
  Response page(const std::string& encodedPath) const;

  Router& router_;
  const HostPaths& paths_;
  Options options_;
};

}  // namespace sorvel
