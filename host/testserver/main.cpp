// sorvel-testserver: serves the embedded interface and answers host commands over
// loopback HTTP, so a headless browser can drive the interface end to end.
//
// The first line on stdout is the address to open, with this launch's token:
//   http://127.0.0.1:<port>/?sorvel_token=<token>
// Every request must carry the token (query parameter, cookie or X-Sorvel-Token
// header); host commands (POST /__ipc/<command>) only through the header, so a
// page from another origin can never issue one with the browser's cookie.
#include <httplib.h>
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
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "sorvel/embedded.hpp"
#include "sorvel/host.hpp"
#include "sorvel/request_core.hpp"

namespace {

using namespace sorvel;
namespace fs = std::filesystem;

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

std::string withBridge(std::string html, const std::string& token) {
  std::string tags = "<script>window.__SORVEL_BRIDGE_CONFIG__={transport:\"http\",token:\"" +
                     token + "\"}</script><script>" + std::string(bridgeScript()) + "</script>";
  auto head = html.find("<head>");
  html.insert(head == std::string::npos ? 0 : head + 6, tags);
  return html;
}

// The HTTP library hands header values over percent-decoded; the request core decodes the
// `path` header itself, as the window does, so its escapes are put back first.
std::string reencoded(const std::string& decoded) {
  std::string out;
  for (char c : decoded) {
    if (c == '%')
      out += "%25";
    else if (c == '\0')
      out += "%00";
    else
      out.push_back(c);
  }
  return out;
}

Request requestOf(const httplib::Request& req) {
  Request r;
  r.method = req.method;
  r.target = req.target;
  for (const auto& [name, value] : req.headers) {
    std::string key = name;
    for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string raw = key == "path" ? reencoded(value) : value;
    auto [it, fresh] = r.headers.emplace(key, raw);
    if (!fresh) it->second += ", " + raw;
  }
  r.body = req.body;
  return r;
}

// A command that ends the server (exit, restart) runs on the thread answering it. The server
// stops only once that reply is written: a stopping server drops a body it has not sent yet.
thread_local bool answering = false;
thread_local bool endAfterReply = false;

void wakeMain() { kill(getpid(), SIGUSR1); }

void answer(const RequestCore& core, const httplib::Request& req, httplib::Response& res) {
  std::promise<Response> promise;
  auto future = promise.get_future();
  answering = true;
  // No push channel here: a command's events travel back inside its reply.
  core.handle(requestOf(req), nullptr, [&promise](Response r) { promise.set_value(std::move(r)); });
  Response r = future.get();
  answering = false;
  // Run when the library is done with the reply, after its last byte went out.
  httplib::ContentProviderResourceReleaser afterReply;
  if (std::exchange(endAfterReply, false)) afterReply = [](bool) { wakeMain(); };
  if (r.file) {
    std::ifstream in(*r.file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
      res.status = 404;
      res.set_content("not found", "text/plain; charset=utf-8");
      if (afterReply) afterReply(true);
      return;
    }
    r.body = std::move(bytes);
  }
  res.status = r.status;
  for (const auto& [name, value] : r.headers) res.set_header(name.c_str(), value);
  // Sent as is, as the window hands its page the replies: loopback gains nothing from
  // compression, and the library would brotli every text reply at its highest quality
  // (seconds for a long list). It leaves a body of known size from a provider alone.
  // A provider of size 0 counts as one without a length: no Content-Length, and a thread that
  // asks it for more forever. An empty body is never compressed, so it goes as plain content
  // (written whole even while the server stops).
  if (r.body.empty()) {
    res.set_content(std::string{}, r.type.c_str());
    if (afterReply) afterReply(true);
    return;
  }
  auto body = std::make_shared<std::string>(std::move(r.body));
  res.set_content_provider(
      body->size(), r.type.c_str(),
      [body](size_t offset, size_t length, httplib::DataSink& sink) {
        return sink.write(body->data() + offset, length);
      },
      std::move(afterReply));
}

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
    if (answering)
      endAfterReply = true;
    else
      wakeMain();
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
  // Tests never reach the real update address: without an address of the test's own the
  // check fails at once, with no request leaving the machine.
  const char* updates = std::getenv("SORVEL_TESTSERVER_UPDATER_ENDPOINT");
  if (updates && *updates)
    config.updater.endpoints = {updates};
  else
    config.updater.endpoints.clear();
  HostPaths paths = xdgHostPaths(config.identifier);
  Host host(config, paths, control);

  RequestCore::Options options;
  if (dist)
    options.pages = [root = *dist](const std::string& path) { return folderFile(root, path); };
  else
    options.pages = [](const std::string& path) { return embeddedFile(embeddedInterface(), path); };
  options.token = *token;
  options.adjustStartPage = [t = *token](ServedFile& page) {
    page.bytes = withBridge(std::move(page.bytes), t);
  };
  RequestCore core(host.router(), host.paths(), std::move(options));

  httplib::Server server;
  // The library waits this long for a connection's first request too, and a starved browser
  // may send it late: at 1 s pages failed to load on a busy machine. An idle connection holds a
  // thread meanwhile, so the pool is larger than the library's few; a stop waits at most this.
  server.set_keep_alive_timeout(5);
  server.new_task_queue = [] { return new httplib::ThreadPool(64); };
  server.set_tcp_nodelay(true);  // small replies must not wait for delayed acknowledgements
  auto handler = [&](const httplib::Request& req, httplib::Response& res) {
    answer(core, req, res);
  };
  server.Get(R"(.*)", handler);
  server.Post(R"(.*)", handler);
  server.Put(R"(.*)", handler);
  server.Patch(R"(.*)", handler);
  server.Delete(R"(.*)", handler);
  server.Options(R"(.*)", handler);
  server.set_exception_handler(
      [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content("internal error", "text/plain; charset=utf-8");
      });

  int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::fprintf(stderr, "sorvel-testserver: cannot listen on 127.0.0.1\n");
    return 1;
  }
  std::printf("http://127.0.0.1:%d/?%s=%s\n", port, std::string(kTokenName).c_str(),
              token->c_str());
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
