// Times "plugin:sql|select" of a 10,000-row, 12-column table through the router (reply
// serialised to JSON text) against the sqlite3 shell's -json output of the same query, and
// splits the host's time: stepping the statement alone, encoding the rows (through a tree of
// values per row as the host once did, and straight to text as it does now), and the
// router's hops with the reply's envelope.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <random>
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

constexpr int kRows = 10'000;
constexpr int kRounds = 15;
const char* kQuery = "SELECT * FROM items ORDER BY id";  // or the one given

// Puts the whole table in one transaction. The flag ok carries the first failure forward, so each
// later step is skipped and false is returned. The file must not already hold an items table, or
// CREATE TABLE fails.
bool fill(const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return false;
  const char* schema =
      "CREATE TABLE items (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, category TEXT NOT "
      "NULL, unit TEXT NOT NULL, quantity REAL NOT NULL, price REAL NOT NULL, portions INTEGER NOT "
      "NULL, is_active INTEGER NOT NULL, created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL, "
      "notes TEXT, rating REAL);";
  // An explicit BEGIN spares the 10,000 inserts a commit each, which would make the setup far
  // slower.
  bool ok = sqlite3_exec(db, schema, nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* s = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO items VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", -1, &s,
                                nullptr) == SQLITE_OK;
  // The fixed seed gives the same numbers on each run, so figures from different runs describe the
  // same data.
  std::mt19937 rng(42);
  const char* categories[] = {"PROTEIN_HEWANI", "SAYURAN", "KARBOHIDRAT", "BUMBU"};
  for (int i = 0; ok && i < kRows; ++i) {
    char id[32];
    std::snprintf(id, sizeof id, "ING-%06d", i);
    std::string name = "Bahan makanan nomor " + std::to_string(i);
    // SQLITE_TRANSIENT makes SQLite copy the id and the name, whose buffers end with this
    // iteration. The literals outlive the statement and are bound as SQLITE_STATIC without a copy.
    sqlite3_bind_text(s, 1, id, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, categories[i % 4], -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 4, "kg", -1, SQLITE_STATIC);
    // Two decimals at most: a draw of 12345 is stored as 123.45.
    sqlite3_bind_double(s, 5, static_cast<double>(rng() % 100000) / 100.0);
    sqlite3_bind_double(s, 6, 1000.0 + rng() % 50000);
    sqlite3_bind_int(s, 7, static_cast<int>(rng() % 500));
    sqlite3_bind_int(s, 8, i % 7 != 0);
    sqlite3_bind_int64(s, 9, 1767225600 + i);
    sqlite3_bind_int64(s, 10, 1767225600 + 2 * i);
    // Rows 0, 3, 6 and so on get a NULL note. The others hold quotation marks, so the encoders
    // have escaping to do.
    if (i % 3 == 0)
      sqlite3_bind_null(s, 11);
    else
      sqlite3_bind_text(s, 11, "catatan \"penting\" untuk gudang", -1, SQLITE_STATIC);
    // Runs from 1.0 to 4.9 in tenths and then repeats: i = 39 gives 4.9, i = 40 gives 1.0 again.
    sqlite3_bind_double(s, 12, 1.0 + (i % 40) / 10.0);
    ok = sqlite3_step(s) == SQLITE_DONE;
    // A stepped statement must be reset before it takes new bindings. Old bindings survive the
    // reset, so each row binds all twelve columns again, NULL included.
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// Sorts its own copy, so the caller's order stays. The list must not be empty. With 15 values it
// returns index 7, the middle one; an even count gives the upper of the two middle values.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Median milliseconds of `fn` over kRounds after one warm-up round.
template <class F>
double timed(F&& fn) {
  std::vector<double> times;
  // Runs 16 rounds and drops round 0, which pays for cold caches, leaving 15 times.
  for (int round = 0; round < kRounds + 1; ++round) {
    const auto start = Clock::now();
    fn();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (round > 0) times.push_back(ms);
  }
  return median(times);
}

// The earlier encoding: one tree of values per row, then the tree serialised.
json treeColumn(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return json(static_cast<std::int64_t>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
      return json(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
      // The byte length is passed along so that text with a NUL inside is not cut short.
      return json(json::string_t(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                 static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))));
    // Takes in NULL and also blobs, whose bytes are not encoded here.
    default:
      return json(nullptr);
  }
}

}  // namespace

// Usage: sql_select_bench [database file, query]: without them, a generated table.
int main(int argc, char** argv) {
  // The process id keeps two benches running at once out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("sorvel-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "bench.db";
  // Only the pair of file and query is accepted; with any other argument count the generated table
  // is used. The given database is copied, so the rounds run on the copy.
  if (argc == 3) {
    std::error_code copied;
    fs::copy_file(argv[1], file, copied);
    if (copied) {
      std::fprintf(stderr, "cannot copy %s: %s\n", argv[1], copied.message().c_str());
      return 1;
    }
    kQuery = argv[2];
  } else if (!fill(file)) {
    std::fprintf(stderr, "could not build the bench database\n");
    return 1;
  }

  double hostMs = 0, stepMs = 0, treeMs = 0, textMs = 0;
  std::size_t hostBytes = 0;
  {
    // This block ends the lease and the pool before the plugin below opens the same file.
    sql::PoolOptions options;
    sql::Pool pool("sqlite:bench.db", file, options);
    auto lease = pool.acquire();
    stepMs = timed([&] {
      lease->run([&](sql::Connection& c) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(c.handle(), kQuery, -1, &s, nullptr);
        int rows = 0;
        // Asking for each column's type visits every value without encoding it, and returning the
        // sum gives the loop a result.
        while (sqlite3_step(s) == SQLITE_ROW)
          for (int i = 0; i < sqlite3_column_count(s); ++i) rows += sqlite3_column_type(s, i);
        sqlite3_finalize(s);
        return rows;
      });
    });
    treeMs = timed([&] {
      lease->run([&](sql::Connection& c) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(c.handle(), kQuery, -1, &s, nullptr);
        // Created as an array so that a query without rows gives [] and not null.
        json rows(json::value_t::array);
        const int columns = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
          json row(json::value_t::object);
          // The object sorts its keys, so columns come out by name and not in query order. Two
          // columns with the same name leave one entry, holding the later value.
          for (int i = 0; i < columns; ++i) row[sqlite3_column_name(s, i)] = treeColumn(s, i);
          rows.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        return dumpJson(rows).size();
      });
    });
    textMs = timed([&] {
      lease->run([&](sql::Connection& c) {
        return sql::selectQueryText(c, kQuery, json::array()).size();
      });
    });
  }
  {
    SqlPlugin sql(dir);
    Router router(Acl({"plugin:sql|load", "plugin:sql|select"}));
    sql.install(router);
    // Turns the asynchronous dispatch into a blocking call. The callback may run on a worker
    // thread and holds p by reference, so this frame has to wait in f.get() for the reply.
    auto call = [&](const char* cmd, json args) {
      std::promise<Reply> p;
      auto f = p.get_future();
      Invocation inv;
      inv.command = cmd;
      inv.args = std::move(args);
      router.dispatch(std::move(inv), [&p](Reply r) { p.set_value(std::move(r)); });
      return f.get();
    };
    // Loading happens outside the timed rounds, so hostMs covers selects and their envelopes only.
    if (!call("plugin:sql|load", {{"db", "sqlite:bench.db"}}).ok) return 1;
    bool failed = false;
    hostMs = timed([&] {
      Reply r = call("plugin:sql|select", {{"db", "sqlite:bench.db"}, {"query", kQuery}});
      std::string text = r.envelope();
      // Remembers a refusal from any round, the warm-up included, since timed() itself has no way
      // to stop early.
      failed = failed || !r.ok;
      if (!r.ok) std::fprintf(stderr, "%s\n", r.error.c_str());
      hostBytes = text.size();
    });
    if (failed) {
      std::fprintf(stderr, "select failed\n");
      return 1;
    }
    // Shutdown finishes the queued commands and joins the workers first, so no command is still
    // using a connection when the pools close.
    router.shutdown();
    sql.closeAll();
  }

  std::vector<double> cliTimes;
  std::size_t cliBytes = 0;
  const std::string command = "sqlite3 -json '" + file.string() + "' \"" + kQuery + "\"";
  // Same rounds and warm-up as timed(), written out so that a failure can leave main. Each time
  // includes starting the shell process and reading its output through the pipe.
  for (int round = 0; round < kRounds + 1; ++round) {
    const auto start = Clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 1;
    std::string out;
    char buf[1 << 16];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int status = pclose(pipe);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (status != 0 || out.empty()) {
      std::fprintf(stderr, "the sqlite3 shell failed (is it installed?)\n");
      return 1;
    }
    cliBytes = out.size();
    if (round > 0) cliTimes.push_back(ms);
  }
  const double cliMs = median(cliTimes);

  // With an error code passed in, a failed removal does not throw and the figures are still
  // printed.
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (argc == 3)
    std::printf("%s; rounds: %d (median)\n", kQuery, kRounds);
  else
    std::printf("rows: %d, columns: 12, rounds: %d (median)\n", kRows, kRounds);
  std::printf("statement stepped, no encoding:      %8.2f ms\n", stepMs);
  std::printf("step + tree of values + serialise:  %8.2f ms (the earlier encoding)\n", treeMs);
  std::printf("step + rows straight to text:       %8.2f ms (the host's encoding)\n", textMs);
  std::printf("host select + JSON reply: %8.2f ms (%zu bytes; router, worker, connection)\n",
              hostMs, hostBytes);
  std::printf("sqlite3 -json:            %8.2f ms (%zu bytes)\n", cliMs, cliBytes);
  // Below 1 the host is faster: 30 ms against 20 ms gives 1.50, just within the goal.
  std::printf("ratio host / sqlite3:     %8.2f (goal <= 1.5)\n", hostMs / cliMs);
  return 0;
}
