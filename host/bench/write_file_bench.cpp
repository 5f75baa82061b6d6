// "plugin:fs|write_file" of 5 MiB through the Router (temporary sibling, fsync, rename)
// vs the same bytes written by `cp` plus `sync` of the file. Prints figures only.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "sorvel/host.hpp"

using namespace sorvel;
using Clock = std::chrono::steady_clock;

int main() {
  constexpr int kRuns = 20;
  fs::path dir = fs::temp_directory_path() / ("sorvel-write-bench-" + std::to_string(::getpid()));
  HostPaths paths;
  paths.appData = paths.appLocalData = dir / "data";
  // Creates the parent folders too, so dir exists by the time src.bin is written into it.
  fs::create_directories(paths.appLocalData / "photos");
  AppConfig config = buildContext();
  // One worker is enough, because call() runs the handler on this thread and never queues it.
  Router router(Acl(config.capability.permissions), 1);
  ProcessControl process;
  installFsPlugin(router, {config, paths, process});

  // 5 << 20 is 5 × 1,048,576 = 5,242,880 bytes.
  std::string body(5 << 20, '\0');
  std::mt19937 rng(1);
  for (char& c : body) c = static_cast<char>(rng());
  std::ofstream(dir / "src.bin", std::ios::binary) << body;

  double routerMs = 0;
  for (int i = 0; i < kRuns; ++i) {
    Invocation inv;
    inv.command = "plugin:fs|write_file";
    // The body is copied anew for each run, before the clock starts, because the invocation is
    // moved into the call.
    inv.body = body;
    inv.headers = {{"path", "photos%2Fbench.bin"}, {"options", R"({"baseDir":15})"}};
    auto t0 = Clock::now();
    Reply r = router.call(std::move(inv));
    routerMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (!r.ok) {
      std::fprintf(stderr, "write_file failed: %s\n", r.error.c_str());
      return 1;
    }
  }
  // The sync belongs to the timed command so that both sides pay for reaching the disk. This side
  // also pays for starting a shell and two programs.
  std::string cp = "cp " + (dir / "src.bin").string() + " " + (dir / "cp.bin").string() +
                   " && sync " + (dir / "cp.bin").string();
  double cpMs = 0;
  for (int i = 0; i < kRuns; ++i) {
    auto t0 = Clock::now();
    if (std::system(cp.c_str()) != 0) return 1;
    cpMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  // Both figures are plain means with no warm-up round, so one slow run shifts them.
  std::printf("write_file 5 MiB via Router (fsync + rename): %.2f ms mean over %d runs\n",
              routerMs / kRuns, kRuns);
  std::printf("cp + sync of the same file:                   %.2f ms mean over %d runs\n",
              cpMs / kRuns, kRuns);
  fs::remove_all(dir);
}
