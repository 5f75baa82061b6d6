// Where the time of one "SELECT 1" host call goes, without the window: each row adds one
// piece of the path that the page's call takes through the host, so the differences are
// the cost of that piece (message parsing, the worker pool, the connection's thread, the
// statement itself). The window's own hand-offs (script message, main loop) are measured
// by bench/roundtrip.sh in the real window.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "sorvel/router.hpp"
#include "sorvel/sql_plugin.hpp"
#include "sorvel/sql_pool.hpp"
#include "sorvel/sql_statement.hpp"

using namespace sorvel;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kCalls = 5000;
constexpr int kRounds = 7;

// Median over rounds of the mean microseconds per call.
double time(const std::function<void()>& call) {
  // Unrecorded calls first, so that one-time costs such as cold caches stay out of the rounds.
  for (int i = 0; i < 200; ++i) call();
  std::vector<double> rounds;
  for (int r = 0; r < kRounds; ++r) {
    const auto start = Clock::now();
    for (int i = 0; i < kCalls; ++i) call();
    rounds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                     kCalls);
  }
  std::sort(rounds.begin(), rounds.end());
  // The middle of the sorted rounds, index 3 of 7, so one disturbed round does not shift the
  // result. An even kRounds would give the upper of the two middle values.
  return rounds[rounds.size() / 2];
}

// Turns the callback into a blocking call: get() waits until the reply is set, so a timed call
// includes the way back. A command that never replied would hang the benchmark here.
Reply wait(Router& router, Invocation inv) {
  std::promise<Reply> p;
  auto f = p.get_future();
  router.dispatch(std::move(inv), [&p](Reply r) { p.set_value(std::move(r)); });
  return f.get();
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("sorvel-hops-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string db = "sqlite:bench.db";
  const std::string args = R"({"db":"sqlite:bench.db","query":"SELECT 1","values":[]})";
  // Here `args` goes in as a JSON string with its quotes escaped and needs a second parse; `once`
  // nests the same text as an object.
  const std::string twice = json({{"cmd", "plugin:sql|select"}, {"args", args}}).dump();
  const std::string once = R"({"cmd":"plugin:sql|select","args":)" + args + "}";

  SqlPlugin sql(dir);
  // "bench|refused" is not in this list, which is what makes its row a refusal.
  Router router(Acl({"plugin:sql|load", "plugin:sql|select", "bench|worker"}));
  sql.install(router);
  router.add("bench|worker", Exec::Worker, [](Invocation&) -> json { return nullptr; });
  // Loads the database once, outside the timing, before the rows that select from it.
  if (!wait(router, Invocation::fromJsonText("plugin:sql|load", R"({"db":"sqlite:bench.db"})")).ok)
    return 1;

  std::string sink;
  const double parseTwice = time([&] {
    json outer = json::parse(twice);
    Invocation inv = Invocation::fromJsonText(outer["cmd"], outer["args"].get<std::string>());
    sink = inv.command;
  });
  const double parseOnce = time([&] {
    json outer = json::parse(once);
    sink = outer["cmd"].get<std::string>();
  });
  const double refused = time(
      [&] { sink = wait(router, Invocation::fromJsonText("bench|refused", "{}")).envelope(); });
  const double workerHop =
      time([&] { sink = wait(router, Invocation::fromJsonText("bench|worker", "{}")).envelope(); });
  const double viaRouter = time(
      [&] { sink = wait(router, Invocation::fromJsonText("plugin:sql|select", args)).envelope(); });
  // Calls the plugin directly, without router or worker, but still turns the result into text.
  const double viaConnection =
      time([&] { sink = dumpJson(sql.select(db, "SELECT 1", json::array())); });

  sqlite3* raw = nullptr;
  sqlite3_open((dir / "bench.db").c_str(), &raw);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(raw, "SELECT 1", -1, &stmt, nullptr);
  // The statement is prepared once, so this row leaves preparation out. The reset lets the next
  // call step it from the start.
  const double direct = time([&] {
    sqlite3_step(stmt);
    sink = std::to_string(sqlite3_column_int(stmt, 0));
    sqlite3_reset(stmt);
  });
  // Finalized first, because sqlite3_close refuses a connection that still has statements.
  sqlite3_finalize(stmt);
  sqlite3_close(raw);

  // The router stops before the connections its commands use are closed, and the folder goes last.
  // With `ec`, a failed removal does not throw and the results are still printed.
  router.shutdown();
  sql.closeAll();
  std::error_code ec;
  fs::remove_all(dir, ec);

  // The rows are not a running sum, so compare pairs: the last row minus the one above it leaves
  // the router and worker share.
  std::printf("One host call, microseconds per call (median of %d rounds of %d calls):\n", kRounds,
              kCalls);
  std::printf("  message parsed twice (JSON text in JSON) %8.2f   parsed once %8.2f\n", parseTwice,
              parseOnce);
  std::printf("  refused at once (the empty round trip)   %8.2f\n", refused);
  std::printf("  worker pool hop, command does nothing    %8.2f\n", workerHop);
  std::printf("  SELECT 1 on the caller's thread (sqlite) %8.2f\n", direct);
  std::printf("  SELECT 1 through the connection's thread %8.2f\n", viaConnection);
  std::printf("  SELECT 1 through router, worker, thread  %8.2f\n", viaRouter);
  return 0;
}
