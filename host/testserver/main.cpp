// sorvel-testserver: serves the embedded interface and answers host commands over
// loopback HTTP, so a headless browser can drive the interface end to end.
//
// The first line on stdout is the address to open, with this launch's token:
//   http://127.0.0.1:<port>/?sorvel_token=<token>
// Every request must carry the token (query parameter, cookie or X-Sorvel-Token
// header); host commands (POST /__ipc/<command>) only through the header, so a
// page from another origin can never issue one with the browser's cookie.
#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "sorvel/embedded.hpp"
#include "sorvel/host.hpp"

namespace {

using namespace sorvel;

constexpr std::string_view kIpcPrefix = "/__ipc/";
constexpr std::string_view kPhotoPrefix = "/__photo/";
constexpr char kTokenName[] = "sorvel_token";

std::optional<std::string> newToken() {
  unsigned char raw[32];
  if (RAND_bytes(raw, sizeof raw) != 1) return std::nullopt;
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (unsigned char b : raw) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
  return out;
}

bool sameToken(std::string_view given, const std::string& token) {
  return given.size() == token.size() &&
         CRYPTO_memcmp(given.data(), token.data(), token.size()) == 0;
}

std::string cookieValue(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    auto end = header.find(';');
    std::string_view pair = header.substr(0, end);
    header = end == std::string_view::npos ? std::string_view{} : header.substr(end + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    auto eq = pair.find('=');
    if (eq != std::string_view::npos && pair.substr(0, eq) == name)
      return std::string(pair.substr(eq + 1));
  }
  return {};
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strict percent-decoding: a malformed escape or a NUL byte refuses the whole text.
std::optional<std::string> percentDecode(std::string_view in) {
  std::string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c == '%') {
      if (i + 2 >= in.size()) return std::nullopt;
      int hi = hexDigit(in[i + 1]), lo = hexDigit(in[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    if (c == '\0') return std::nullopt;
    out.push_back(c);
  }
  return out;
}

// The undecoded remainder of the request target after `prefix`, without the query.
std::optional<std::string> targetTail(const httplib::Request& req, std::string_view prefix) {
  std::string_view target = req.target;
  target = target.substr(0, target.find_first_of("?#"));
  if (!target.starts_with(prefix)) return std::nullopt;
  return percentDecode(target.substr(prefix.size()));
}

void plainText(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text, "text/plain; charset=utf-8");
}

std::string withBridge(std::string html, const std::string& token) {
  std::string tags = "<script>window.__SORVEL_BRIDGE_CONFIG__={transport:\"http\",token:\"" +
                     token + "\"}</script><script>" + std::string(bridgeScript()) + "</script>";
  auto head = html.find("<head>");
  html.insert(head == std::string::npos ? 0 : head + 6, tags);
  return html;
}

// Events a command emits while it runs travel back inside its reply. Shared so a
// handler that keeps the sink past its reply cannot reach a dead frame.
struct EventLog {
  std::mutex mu;
  json events = json::array();
};

void answerCommand(Host& host, const httplib::Request& req, httplib::Response& res) {
  auto command = targetTail(req, kIpcPrefix);
  if (!command || command->empty()) return plainText(res, 400, "malformed command name");

  Reply reply;
  auto log = std::make_shared<EventLog>();
  try {
    Invocation inv;
    if (*command == "plugin:fs|write_file") {
      inv.command = *command;
      inv.body = req.body;
    } else {
      inv = Invocation::fromJsonText(*command, req.body);
    }
    for (const auto& [name, value] : req.headers) {
      std::string lower = name;
      for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      inv.headers.emplace(std::move(lower), value);
    }
    inv.emit = [log](std::uint64_t channel, const json& payload) {
      std::lock_guard lock(log->mu);
      log->events.push_back(json::array({channel, payload}));
    };
    reply = host.router().call(std::move(inv));
  } catch (const CommandError& e) {
    reply = Reply::refusal(e.what());
  }

  std::string envelope = reply.envelope();
  {
    std::lock_guard lock(log->mu);
    if (!log->events.empty())
      envelope.insert(envelope.size() - 1, ",\"events\":" + dumpJson(log->events));
  }
  res.set_content(envelope, "application/json");
}

// Only files the file layer places inside the photos folder; anything else is
// "not found", so the answer does not tell which other files exist.
void answerPhoto(const HostPaths& paths, const httplib::Request& req, httplib::Response& res) {
  auto requested = targetTail(req, kPhotoPrefix);
  auto file = requested ? resolvePhotoFile(paths, *requested) : std::nullopt;
  if (!file) return plainText(res, 404, "not found");
  std::ifstream in(*file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in && !in.eof()) return plainText(res, 404, "not found");
  res.set_header("Cache-Control", "no-store");
  res.set_content(std::move(bytes), mimeTypeFor(file->filename().string()).c_str());
}

namespace fs = std::filesystem;

// SORVEL_TESTSERVER_DIST: a page folder served instead of the embedded interface, so
// test-only pages can run against the real host without entering the product.
std::optional<fs::path> distFolder() {
  const char* dir = std::getenv("SORVEL_TESTSERVER_DIST");
  if (!dir || !*dir) return std::nullopt;
  std::error_code ec;
  fs::path root = fs::canonical(dir, ec);
  if (ec || !fs::is_directory(root, ec)) return fs::path{};  // empty: refuse to start
  return root;
}

bool inside(const fs::path& root, const fs::path& candidate) {
  auto r = root.begin(), c = candidate.begin();
  for (; r != root.end(); ++r, ++c)
    if (c == candidate.end() || *r != *c) return false;
  return true;
}

// A regular file under the root for this request path, symbolic links resolved; anything
// that leaves the root (by "..", an absolute part or a link) counts as absent.
std::optional<fs::path> folderFile(const fs::path& root, const std::string& path) {
  if (path.find('\0') != std::string::npos) return std::nullopt;
  fs::path relative = fs::path(path).relative_path();
  fs::path candidate = (root / relative).lexically_normal();
  if (!inside(root, candidate)) return std::nullopt;
  std::error_code ec;
  fs::path real = fs::canonical(candidate, ec);
  if (ec || !inside(root, real) || !fs::is_regular_file(real, ec)) return std::nullopt;
  return real;
}

// Same lookup as the embedded table: as is, + ".html", + "/index.html", else "/index.html".
std::optional<ServedFile> serveFolder(const fs::path& root, std::string_view requestPath) {
  std::string path(requestPath.substr(0, requestPath.find_first_of("?#")));
  if (path.empty() || path[0] != '/') path.insert(path.begin(), '/');
  std::string withIndex = path;
  if (withIndex.back() == '/') withIndex.pop_back();
  for (const std::string& tried :
       {path, path + ".html", withIndex + "/index.html", std::string("/index.html")}) {
    auto file = folderFile(root, tried);
    if (!file) continue;
    std::ifstream in(*file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return std::nullopt;
    std::string served = "/" + file->lexically_relative(root).generic_string();
    std::string mime = mimeTypeFor(served);
    return ServedFile{std::move(served), std::move(mime), std::move(bytes)};
  }
  return std::nullopt;
}

void answerFile(const std::optional<fs::path>& dist, const std::string& token,
                const httplib::Request& req, httplib::Response& res) {
  auto file = dist ? serveFolder(*dist, req.path) : serveEmbedded(embeddedInterface(), req.path);
  if (!file) return plainText(res, 404, "not found");
  if (file->path == "/index.html") {
    res.set_header("Cache-Control", "no-store");
    res.set_content(withBridge(std::move(file->bytes), token), file->mime.c_str());
  } else {
    res.set_content(std::move(file->bytes), file->mime.c_str());
  }
}

}  // namespace

int main() {
  // Signals are taken by sigwait on the main thread; block them before any thread starts.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGUSR1);  // our own wake-up: exit requested or serving ended
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  auto token = newToken();
  if (!token) {
    std::fprintf(stderr, "sorvel-testserver: no random source for the token\n");
    return 1;
  }

  std::atomic<int> exitCode{0};
  std::atomic<bool> exitRequested{false};
  auto requestExit = [&](int code) {
    exitCode = code;
    exitRequested = true;
    kill(getpid(), SIGUSR1);
  };
  // A restart cannot keep the page's address (port and token change), so the test
  // server ends instead; whoever drives it starts a new one.
  ProcessControl control{requestExit, [&] {
                           std::fprintf(stderr,
                                        "sorvel-testserver: restart requested; exiting 0\n");
                           requestExit(0);
                         }};

  auto dist = distFolder();
  if (dist && dist->empty()) {
    std::fprintf(stderr, "sorvel-testserver: SORVEL_TESTSERVER_DIST is not a folder\n");
    return 1;
  }

  AppConfig config = buildContext();
  HostPaths paths = xdgHostPaths(config.identifier);
  Host host(config, paths, control);

  httplib::Server server;
  server.set_keep_alive_timeout(1);  // idle browser connections must not delay shut-down
  server.set_tcp_nodelay(true);      // small replies must not wait for delayed acknowledgements
  server.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
    const std::string& t = *token;
    bool byHeader = sameToken(req.get_header_value("X-Sorvel-Token"), t);
    bool byQuery = sameToken(req.get_param_value(kTokenName), t);
    bool byCookie = sameToken(cookieValue(req.get_header_value("Cookie"), kTokenName), t);
    bool allowed = req.path.starts_with(kIpcPrefix) ? byHeader : (byHeader || byQuery || byCookie);
    if (!allowed) {
      std::fprintf(stderr, "sorvel-testserver: refused %s %s\n", req.method.c_str(),
                   req.path.c_str());
      plainText(res, 403, "forbidden: missing or wrong token");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (byQuery)
      res.set_header("Set-Cookie",
                     std::string(kTokenName) + "=" + t + "; HttpOnly; SameSite=Strict; Path=/");
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.Post(R"(/__ipc/.*)", [&](const httplib::Request& req, httplib::Response& res) {
    answerCommand(host, req, res);
  });
  server.Get(R"(/__photo/.*)", [&](const httplib::Request& req, httplib::Response& res) {
    answerPhoto(host.paths(), req, res);
  });
  server.Get(R"(.*)", [&](const httplib::Request& req, httplib::Response& res) {
    answerFile(dist, *token, req, res);
  });
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                  std::exception_ptr) { plainText(res, 500, "internal error"); });

  int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::fprintf(stderr, "sorvel-testserver: cannot listen on 127.0.0.1\n");
    return 1;
  }
  std::printf("http://127.0.0.1:%d/?%s=%s\n", port, kTokenName, token->c_str());
  std::fflush(stdout);

  std::atomic<bool> servingEnded{false};
  std::thread serving([&] {
    server.listen_after_bind();
    servingEnded = true;
    kill(getpid(), SIGUSR1);
  });

  int sig = 0;
  sigwait(&signals, &sig);
  bool unexpected = servingEnded && !exitRequested && sig == SIGUSR1;
  // A signal can come before the server loop has started; stop() only acts on a
  // running server.
  while (!server.is_running() && !servingEnded)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server.stop();
  serving.join();
  host.shutdown();
  if (unexpected) {
    std::fprintf(stderr, "sorvel-testserver: the server loop ended unexpectedly\n");
    return 1;
  }
  return exitRequested ? exitCode.load() : 0;
}
