/*
 * Turns one request into one response for the page, its photos and its host commands. `handle`
 * checks the launch token first, then picks the branch by path prefix; the path stays
 * percent-encoded until that branch decodes it. Pages and photos are answered before `handle`
 * returns, while a command goes through the router and may be answered later from a worker thread.
 * Results therefore travel through the `done` callback, which `handle` wraps to add the common
 * headers.
 */
#include "sorvel/request_core.hpp"

#include <openssl/crypto.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

namespace sorvel {

namespace {

const char kTextType[] = "text/plain; charset=utf-8";
const char kJsonType[] = "application/json";

// Returns -1 for a character that is not a hex digit; `percentDecode` uses that to reject the
// whole text.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string lower(std::string_view text) {
  std::string out(text);
  // `std::tolower` is undefined for negative values, so bytes above 127 go through unsigned char
  // first.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

Response plainText(int status, std::string text) {
  Response r;
  r.status = status;
  r.type = kTextType;
  r.body = std::move(text);
  r.headers.emplace_back("Cache-Control", "no-store");
  return r;
}

// Builds the JSON answer of a command. Events are spliced in before the closing brace, so
// {"ok":true,"value":1} becomes {"ok":true,"value":1,"events":[[3,"x"]]}. This relies on the
// envelope being an object that ends in `}` with nothing after it.
Response replyResponse(Reply&& reply, const json* events) {
  Response r;
  r.type = kJsonType;
  r.body = std::move(reply).envelope();
  if (events && !events->empty())
    r.body.insert(r.body.size() - 1, ",\"events\":" + dumpJson(*events));
  r.headers.emplace_back("Cache-Control", "no-store");
  return r;
}

// The sizes must match first because the comparison reads `token.size()` bytes from both sides.
// `CRYPTO_memcmp` takes the same time wherever the bytes differ.
bool sameToken(std::string_view given, const std::string& token) {
  return given.size() == token.size() &&
         CRYPTO_memcmp(given.data(), token.data(), token.size()) == 0;
}

// Callers pass lower-case names and the match is exact, so the map must hold lower-case keys. The
// view points into the request and is valid only while that header stays in place.
std::string_view header(const Request& request, const char* name) {
  auto it = request.headers.find(name);
  return it == request.headers.end() ? std::string_view{} : std::string_view(it->second);
}

// The value of one "name=value" pair of a query string or a cookie header.
std::string pairValue(std::string_view list, char separator, std::string_view name) {
  while (!list.empty()) {
    // With ';' the list "a=1; b=2" yields "a=1" and then " b=2", whose leading space is dropped
    // below. After the last pair the list becomes empty, which ends the loop.
    auto end = list.find(separator);
    std::string_view pair = list.substr(0, end);
    list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    auto eq = pair.find('=');
    // The first pair with the name wins. A value that does not decode counts as empty, the same as
    // a missing one.
    if (eq != std::string_view::npos && pair.substr(0, eq) == name)
      return percentDecode(pair.substr(eq + 1)).value_or("");
  }
  return {};
}

// Compares whole path components, so /data/photos2 is not inside /data/photos, as a plain text
// prefix test would claim. The root itself counts as inside. A root with a trailing slash has an
// empty last component and would not match its own files.
bool inside(const fs::path& root, const fs::path& candidate) {
  auto r = root.begin(), c = candidate.begin();
  for (; r != root.end(); ++r, ++c)
    if (c == candidate.end() || *r != *c) return false;
  return true;
}

// Events a command sends while it runs, kept for its reply. Shared, so a handler that keeps
// the sink past its reply cannot reach a dead frame.
struct EventLog {
  // Guards `events`: a handler may still be sending from another thread while the reply is being
  // built.
  std::mutex mu;
  json events = json::array();
};

}  // namespace

bool ipcTimingEnabled() {
  // Read once, on the first call; later changes to the environment have no effect.
  static const bool on = [] {
    const char* v = std::getenv("SORVEL_IPC_TIMING");
    return v && std::string_view(v) == "1";
  }();
  return on;
}

// Repeated calls extend one header, giving for example "cmd;dur=1.500, reply;dur=0.020". An entry
// longer than 63 characters is cut off.
void addServerTiming(Response& response, std::string_view name, double ms) {
  char entry[64];
  std::snprintf(entry, sizeof entry, "%.*s;dur=%.3f", static_cast<int>(name.size()), name.data(),
                ms);
  for (auto& [header, value] : response.headers) {
    if (header == "Server-Timing") {
      value.append(", ").append(entry);
      return;
    }
  }
  response.headers.emplace_back("Server-Timing", entry);
}

// Gives nullopt for a cut-off escape, a non-hex digit or an encoded NUL. A '+' stays a plus sign
// and is not turned into a space.
std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Both digits must exist: "%41" has size 3, so 0 + 2 passes and yields 4 * 16 + 1 = 65, 'A';
      // "%4" is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      if (c == '\0') return std::nullopt;
      i += 2;
    }
    out.push_back(c);
  }
  return out;
}

// For "/about" it tries "/about", "/about.html", "/about/index.html" and finally "/index.html".
// The last one makes an unknown address open the start page, so nullopt means that even the start
// page was not found.
std::optional<ServedFile> lookupPage(const PageFinder& find, std::string_view requestPath) {
  std::string path(requestPath.substr(0, requestPath.find_first_of("?#")));
  if (path.empty() || path[0] != '/') path.insert(path.begin(), '/');
  std::string withIndex = path;
  // Turns "/" into an empty string, so the index candidate is "/index.html" and not
  // "//index.html".
  if (withIndex.back() == '/') withIndex.pop_back();
  for (const std::string& tried :
       {path, path + ".html", withIndex + "/index.html", std::string("/index.html")}) {
    if (auto file = find(tried)) return file;
  }
  return std::nullopt;
}

// Reads a file below `root`, or gives nullopt. `root` must already be canonical, because the
// resolved path is compared with it component by component.
std::optional<ServedFile> folderFile(const fs::path& root, const std::string& path) {
  if (path.find('\0') != std::string::npos) return std::nullopt;
  // `relative_path` drops the leading slash; joining an absolute path would replace `root` instead
  // of extending it. Normalizing folds ".." so that the check below sees the real target.
  fs::path candidate = (root / fs::path(path).relative_path()).lexically_normal();
  if (!inside(root, candidate)) return std::nullopt;
  std::error_code ec;
  // `canonical` follows symbolic links, so the second `inside` check catches a link within the
  // folder that points out of it.
  fs::path real = fs::canonical(candidate, ec);
  if (ec || !inside(root, real) || !fs::is_regular_file(real, ec)) return std::nullopt;
  std::ifstream in(real, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that could not be opened leaves the stream failed without end-of-file, and is reported
  // as not found rather than served empty.
  if (!in && !in.eof()) return std::nullopt;
  std::string served = "/" + real.lexically_relative(root).generic_string();
  std::string mime = mimeTypeFor(served);
  return ServedFile{std::move(served), std::move(mime), std::move(bytes)};
}

// Only a JSON body is parsed into `args`; with another type `args` keeps its default and the
// handler works from the raw body and headers. Throws CommandError when the JSON or the `path`
// header is malformed.
Invocation invocationFromRequest(std::string command, std::string body,
                                 std::map<std::string, std::string> headers) {
  std::string_view contentType;
  if (auto it = headers.find("content-type"); it != headers.end()) contentType = it->second;
  // Parameters and case do not matter: "Application/JSON ; charset=utf-8" becomes
  // "application/json" once the trailing space is stripped.
  std::string type = lower(contentType.substr(0, contentType.find(';')));
  while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.pop_back();
  Invocation inv;
  if (type == "application/json")
    inv = Invocation::fromJsonText(std::move(command), body);
  else
    inv.command = std::move(command);
  if (auto it = headers.find("path"); it != headers.end()) {
    auto decoded = percentDecode(it->second);
    if (!decoded) refuseArgs(inv.command, "header `path` is not valid URI-encoded text");
    it->second = std::move(*decoded);
  }
  // Moved only now, since the JSON parser above reads the same buffer through a view.
  inv.body = std::move(body);
  inv.headers = std::move(headers);
  return inv;
}

RequestCore::RequestCore(Router& router, const HostPaths& paths, Options options)
    : router_(router), paths_(paths), options_(std::move(options)) {}

// Returns the 403 answer, or nullopt when the request may go on. An empty configured token turns
// the check off.
std::optional<Response> RequestCore::refuseWithoutToken(const Request& request) const {
  if (options_.token.empty()) return std::nullopt;
  const std::string& token = options_.token;
  std::string_view target = request.target;
  std::string_view query;
  if (auto q = target.find('?'); q != std::string_view::npos) {
    query = target.substr(q + 1);
    query = query.substr(0, query.find('#'));
  }
  bool byHeader = sameToken(header(request, "x-sorvel-token"), token);
  bool byQuery = sameToken(pairValue(query, '&', kTokenName), token);
  bool byCookie = sameToken(pairValue(header(request, "cookie"), ';', kTokenName), token);
  // Commands only by the header, so a page of another origin can never send one with the
  // browser's cookie.
  bool allowed = target.starts_with(kIpcPrefix) ? byHeader : (byHeader || byQuery || byCookie);
  if (!allowed) {
    // The query is left out of the log line because it can carry a token.
    std::fprintf(stderr, "sorvel: refused %s %s\n", request.method.c_str(),
                 std::string(target.substr(0, target.find('?'))).c_str());
    return plainText(403, "forbidden: missing or wrong token");
  }
  return std::nullopt;
}

void RequestCore::handle(Request request, EventSink emit,
                         std::function<void(Response)> done) const {
  if (auto refused = refuseWithoutToken(request)) return done(std::move(*refused));
  bool setCookie = false;
  if (!options_.token.empty()) {
    std::string_view target = request.target;
    auto q = target.find('?');
    // Only a request that brought the right token in its query gets the cookie, so later page and
    // photo loads work without the token in their address.
    setCookie = q != std::string_view::npos &&
                sameToken(pairValue(target.substr(q + 1), '&', kTokenName), options_.token);
  }
  // Captures by value: a worker may call this after `handle` has returned and its locals are gone.
  auto finish = [setCookie, token = options_.token, done = std::move(done)](Response r) {
    if (setCookie)
      r.headers.emplace_back("Set-Cookie", std::string(kTokenName) + "=" + token +
                                               "; HttpOnly; SameSite=Strict; Path=/");
    r.headers.emplace_back("X-Content-Type-Options", "nosniff");
    done(std::move(r));
  };

  std::string path = request.target.substr(0, request.target.find_first_of("?#"));
  if (path.empty()) path = "/";
  if (path.starts_with(kIpcPrefix)) {
    if (request.method != "POST") return finish(plainText(405, "host commands are sent with POST"));
    std::string name = path.substr(kIpcPrefix.size());
    return command(std::move(request), name, std::move(emit), std::move(finish));
  }
  if (path.starts_with(kPhotoPrefix)) return finish(photo(path.substr(kPhotoPrefix.size())));
  finish(page(path));
}

// With a sink, events go out as they happen; without one, they are collected and returned inside
// the reply. The try block covers only reading the request, as the router turns a handler's
// exceptions into a refusal itself.
void RequestCore::command(Request request, const std::string& encodedName, EventSink emit,
                          std::function<void(Response)> done) const {
  auto name = percentDecode(encodedName);
  if (!name) return done(replyResponse(Reply::refusal("invalid host command name"), nullptr));
  Invocation inv;
  try {
    inv = invocationFromRequest(std::move(*name), std::move(request.body),
                                std::move(request.headers));
  } catch (const CommandError& e) {
    return done(replyResponse(Reply::refusal(e.text()), nullptr));
  }
  std::shared_ptr<EventLog> log;
  if (emit) {
    inv.emit = std::move(emit);
  } else {
    log = std::make_shared<EventLog>();
    inv.emit = [log](std::uint64_t channel, const json& payload) {
      std::lock_guard lock(log->mu);
      log->events.push_back(json::array({channel, payload}));
    };
  }
  using Clock = std::chrono::steady_clock;
  // The zero time point doubles as the mark that timing is off; the callback tests for it.
  const auto start = ipcTimingEnabled() ? Clock::now() : Clock::time_point{};
  router_.dispatch(std::move(inv), [log, start, done = std::move(done)](Reply reply) {
    const auto ran = Clock::now();
    Response r;
    if (!log) {
      r = replyResponse(std::move(reply), nullptr);
    } else {
      // The lock is held while the events are written out, so an event sent at that moment either
      // makes it in whole or is left out of the reply.
      std::lock_guard lock(log->mu);
      r = replyResponse(std::move(reply), &log->events);
    }
    if (start != Clock::time_point{}) {
      using Ms = std::chrono::duration<double, std::milli>;
      // "cmd" starts before the dispatch, so it includes the wait for a free worker; "reply" is
      // the time spent building the envelope.
      addServerTiming(r, "cmd", Ms(ran - start).count());
      addServerTiming(r, "reply", Ms(Clock::now() - ran).count());
    }
    done(std::move(r));
  });
}

// Only files inside the photos folder; anything else is "not found", so the answer does
// not tell which other files exist.
Response RequestCore::photo(const std::string& encodedPath) const {
  auto decoded = percentDecode(encodedPath);
  auto file = decoded ? resolvePhotoFile(paths_, *decoded) : std::nullopt;
  if (!file) return plainText(404, "not found");
  Response r;
  // The type is taken from the file name before the next line moves the path away. The response
  // carries the path, not the bytes.
  r.type = mimeTypeFor(file->filename().string());
  r.file = std::move(*file);
  r.headers.emplace_back("Cache-Control", "no-store");
  return r;
}

Response RequestCore::page(const std::string& encodedPath) const {
  auto decoded = percentDecode(encodedPath);
  if (!decoded) return plainText(400, "bad address");
  // Without a page finder each address is "not found". The path is decoded here once, so the
  // finder gets plain text.
  auto file = options_.pages ? lookupPage(options_.pages, *decoded) : std::nullopt;
  if (!file) return plainText(404, "not found");
  Response r;
  r.type = file->mime;
  // The start page is never kept: it carries this launch's settings.
  bool start = file->path == "/index.html";
  // Must run before the bytes are moved into the body. An unknown address that fell back to
  // /index.html is adjusted too, because the test uses the served path.
  if (start && options_.adjustStartPage) options_.adjustStartPage(*file);
  r.body = std::move(file->bytes);
  // "no-cache" lets the browser keep a copy but makes it check with the host before using it;
  // "no-store" forbids keeping one.
  r.headers.emplace_back("Cache-Control", start ? "no-store" : "no-cache");
  return r;
}

}  // namespace sorvel
