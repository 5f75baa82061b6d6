// The desktop program: builds the configuration, the host and the window `main`,
// then runs the window's event loop until the window is closed.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dev_proxy.hpp"
#include "platform.hpp"
#include "shell.hpp"
#include "shell_logic.hpp"
#include "sorvel/config.hpp"
#include "sorvel/dev_server.hpp"
#include "sorvel/embedded.hpp"
#include "sorvel/host.hpp"

namespace {

constexpr int kFatalExit = 101;
constexpr int kUsageExit = 2;
constexpr std::size_t kContextStack = 8u << 20;

// What the context thread hands back to `run`.
struct Context {
  std::optional<sorvel::AppConfig> config;
  const sorvel::EmbeddedTable* files = nullptr;
  std::string failure;
};

// How the event loop was asked to end.
struct LoopEnd {
  std::atomic<int> code{0};
  std::atomic<bool> restart{false};
};
LoopEnd loopEnd;

[[noreturn]] void fatal(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  std::exit(kFatalExit);
}

void* contextThreadMain(void* out) {
  auto* context = static_cast<Context*>(out);
  try {
    context->config = sorvel::buildContext();
    context->files = &sorvel::embeddedInterface();
  } catch (const std::exception& e) {
    context->failure = e.what();
  } catch (...) {
    context->failure = "unknown error";
  }
  return nullptr;
}

Context buildContextOnThread() {
  Context context;
  pthread_attr_t attr;
  pthread_t thread;
  if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, kContextStack) != 0 ||
      pthread_create(&thread, &attr, contextThreadMain, &context) != 0)
    fatal("unable to create thread with 8MiB stack");
  pthread_attr_destroy(&attr);
  pthread_setname_np(thread, "sorvel-context");
  pthread_join(thread, nullptr);
  if (!context.config || !context.files)
    fatal("the generated context panicked during creation: " + context.failure);
  return context;
}

void quitLoop() {
  sorvel::app::onMainThread([] {
    if (gtk_main_level() > 0) gtk_main_quit();
  });
}

// Workers and database connection threads are joined before the process ends.
[[noreturn]] void finish(sorvel::Host& host, int code) {
  host.shutdown();
  if (loopEnd.restart) {
    if (auto error = sorvel::platform::startNewInstance()) fatal(*error);
    code = 0;
  }
  std::exit(code);
}

[[noreturn]] void run(const sorvel::app::LaunchOptions& options) {
  // Before the first thread: it changes the environment the web view's processes inherit.
  sorvel::platform::prepareWebView();
  Context context = buildContextOnThread();
  const sorvel::AppConfig& config = *context.config;

  sorvel::ProcessControl process{[](int code) {
                                   loopEnd.code = code;
                                   quitLoop();
                                 },
                                 [] {
                                   loopEnd.restart = true;
                                   quitLoop();
                                 }};
  // The host registers the plugins (updater, process, file access, SQL with the
  // schema migrations for the database URL).
  sorvel::Host host(config, sorvel::platform::userFolders(config.identifier), process);

  auto failRun = [&host](const std::string& error) {
    host.shutdown();
    fatal("error while running the application: " + error);
  };
  g_set_prgname(config.packageName.c_str());
  g_set_application_name(config.productName.c_str());
  if (!gtk_init_check(nullptr, nullptr))
    failRun("cannot open a display (set DISPLAY or WAYLAND_DISPLAY to a running display server)");
  if (auto problem = sorvel::platform::webViewUnavailable()) failRun(*problem);

  // Ended by the session: close the database cleanly and exit as a signal would.
  for (int sig : {SIGTERM, SIGINT, SIGHUP})
    g_unix_signal_add(
        sig,
        [](gpointer data) -> gboolean {
          loopEnd.code = 128 + GPOINTER_TO_INT(data);
          quitLoop();
          return G_SOURCE_REMOVE;
        },
        GINT_TO_POINTER(sig));

  if (sorvel::app::devServerEnabled())
    std::fprintf(stderr, "development build: the interface comes from %s (npm run dev)\n",
                 std::string(sorvel::devserver::kOrigin).c_str());
  sorvel::app::Shell shell(config, *context.files, host, options.automation,
                           [&host] { finish(host, 0); });
  try {
    shell.open();
  } catch (const std::exception& e) {
    failRun(e.what());
  }
  gtk_main();
  finish(host, loopEnd.code);
}

}  // namespace

// programEntry
int main(int argc, char** argv) {
  sorvel::app::LaunchOptions options;
  try {
    options = sorvel::app::parseLaunchOptions(std::vector<std::string_view>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "%s\nusage: %s [%s]\n", e.what(), argc > 0 ? argv[0] : "sorvel-dash",
                 std::string(sorvel::app::kAutomationSwitch).c_str());
    return kUsageExit;
  }
  run(options);
}
