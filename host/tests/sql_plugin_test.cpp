/*
 * Runs the SQL commands against real SQLite files, then exercises the connection pool, the
 * statement cache and the text scanner without the plugin. The fixture tests send a command with
 * JSON arguments through the router and compare the value or the error text that comes back. A
 * database has to be loaded before a query can reach it, so those tests call load() first unless a
 * refusal without it is being checked. The pool tests use leases and SQLite's C API directly,
 * which lets them hold several connections at once or leave a transaction open, neither of which a
 * command offers.
 */
#include "sorvel/sql_plugin.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <future>
#include <thread>

#include "sorvel/sql_pool.hpp"
#include "sorvel/sql_statement.hpp"
#include "sql_test_support.hpp"

using namespace sorvel;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Adds a default constructor with a fixed prefix, so that the fixture and the pool tests can
// declare a folder without arguments.
struct TempDir : sorvel::testing::TempDir {
  TempDir() : sorvel::testing::TempDir("sorvel-sql-") {}
};

const std::vector<std::string> kSqlCommands = {"plugin:sql|load", "plugin:sql|execute",
                                               "plugin:sql|select", "plugin:sql|close"};
const std::string kUrl = "sqlite:test.db";

class SqlTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<SqlPlugin> sql = std::make_unique<SqlPlugin>(dir.path / "data");
  Router router{Acl(kSqlCommands), 8};

  // Installs the commands but loads nothing, so a test can also see what a database that was not
  // loaded replies.
  void SetUp() override { sql->install(router); }
  // closeAll() must bear a second call, because ParallelCallsThroughDispatchAllComplete has
  // already made one by the time this runs.
  void TearDown() override {
    router.shutdown();
    sql->closeAll();
  }

  Reply call(const std::string& cmd, json args) {
    Invocation inv;
    inv.command = cmd;
    inv.args = std::move(args);
    return router.call(std::move(inv));
  }
  json ok(const std::string& cmd, json args) {
    Reply r = call(cmd, args);
    EXPECT_TRUE(r.ok) << cmd << " " << args.dump() << ": " << r.error;
    return r.parsedValue();
  }
  // Hands back the error text for the caller to compare. If the call succeeds after all, the test
  // fails and prints the value that came back.
  std::string refused(const std::string& cmd, json args) {
    Reply r = call(cmd, args);
    EXPECT_FALSE(r.ok) << cmd << " " << args.dump() << " replied " << r.parsedValue().dump();
    return r.error;
  }
  void load() { ASSERT_EQ(ok("plugin:sql|load", {{"db", kUrl}}), kUrl); }
  // Returns the pair that execute replies with: the number of rows changed, then the last inserted
  // row id.
  json exec(const std::string& q, json values = json::array()) {
    return ok("plugin:sql|execute", {{"db", kUrl}, {"query", q}, {"values", values}});
  }
  json select(const std::string& q, json values = json::array()) {
    return ok("plugin:sql|select", {{"db", kUrl}, {"query", q}, {"values", values}});
  }
};

}  // namespace

TEST_F(SqlTest, BindsByNumberAndDecodesByStorageClass) {
  load();
  exec("CREATE TABLE n (i INTEGER, r REAL, t TEXT)");
  // In the json lists below, a list made up of pairs that each start with a string becomes an
  // object, and other lists become arrays: {7, "x"} is two values, {{"k", 1}} is an object.
  struct Case {
    const char* query;
    json values;
    json row;
  };
  // Beyond the order of numbers, the cases fix these rules: a parameter without a value is NULL,
  // true and false bind as text, arrays and objects bind as their JSON text, a blob comes back as
  // an array of byte numbers, and infinity becomes null because JSON cannot hold it. When two
  // columns share a name the last one wins, so `2 AS a, 3 AS a` gives 3.
  const Case cases[] = {
      // $2 comes first in the text, so SQLite numbers it 1: binding must go by name.
      {"SELECT $2 AS a, $1 AS b, $3 AS c, typeof($1) AS t",
       {7, "x"},
       {{"a", "x"}, {"b", 7.0}, {"c", nullptr}, {"t", "real"}}},
      {"SELECT $1 AS t, $2 AS f, $3 AS arr, $4 AS obj, $5 AS n, typeof($5) AS tn, $6 AS e",
       {true, false, {1, "a"}, {{"k", 1}}, nullptr, ""},
       {{"t", "true"},
        {"f", "false"},
        {"arr", "[1,\"a\"]"},
        {"obj", "{\"k\":1}"},
        {"n", nullptr},
        {"tn", "null"},
        {"e", ""}}},
      {"SELECT $10 AS j, $11 AS k, $12 AS l, $1 AS a, $13 AS m",
       {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10", "v11", "v12"},
       {{"j", "v10"}, {"k", "v11"}, {"l", "v12"}, {"a", "v1"}, {"m", nullptr}}},
      {"SELECT ? AS a, ? AS b, ?5 AS e",
       {"one", "two", 3, 4, "five"},
       {{"a", "one"}, {"b", "two"}, {"e", "five"}}},
      {"SELECT $1 || $1 AS d, 2.5 * $2 AS m", {"ab", 2}, {{"d", "abab"}, {"m", 5.0}}},
      {"SELECT 1 AS i, 1.5 AS r, 'it''s \"q\"\nline' AS t, NULL AS n, x'00ff10' AS b, "
       "9223372036854775807 AS big, 1e999 AS inf, (SELECT SUM(i) FROM n) AS s",
       json::array(),
       {{"i", 1},
        {"r", 1.5},
        {"t", "it's \"q\"\nline"},
        {"n", nullptr},
        {"b", {0, 255, 16}},
        {"big", INT64_MAX},
        {"inf", nullptr},
        {"s", nullptr}}},
      {"SELECT 1 AS \"Weird Name\", 2 AS a, 3 AS a", json::array(), {{"Weird Name", 1}, {"a", 3}}},
  };
  for (const auto& c : cases) {
    json rows = select(c.query, c.values);
    ASSERT_EQ(rows.size(), 1u) << c.query;
    // json compares numbers by value, so 7 equals 7.0 here and a wrong number type would pass
    // unseen. That is why the checks after the loop ask for is_number_float() and
    // is_number_integer().
    EXPECT_EQ(rows[0], c.row) << c.query << "\n got " << rows[0].dump();
  }
  // A number is bound as REAL: 7 arrives as a float, an integer column stores it as integer.
  EXPECT_TRUE(select("SELECT $1 AS b", {7})[0]["b"].is_number_float());
  EXPECT_EQ(exec("INSERT INTO n VALUES ($1, $2, $3)", {5, 2.5, "a\n'b'"})[0], 1);
  json stored = select("SELECT i, typeof(i) AS ti, r, t FROM n");
  EXPECT_EQ(stored, json::parse(R"([{"i":5,"ti":"integer","r":2.5,"t":"a\n'b'"}])"));
  EXPECT_TRUE(stored[0]["i"].is_number_integer());
  EXPECT_EQ(select("SELECT COUNT(*) AS n FROM n WHERE i > 100")[0]["n"], 0);
  // A query without rows gives an empty array, while COUNT(*) above still gives one row holding 0.
  EXPECT_EQ(select("SELECT * FROM n WHERE i > 100"), json::array());
}

TEST_F(SqlTest, InvalidUtf8TextStillGivesValidJson) {
  load();
  Reply r =
      call("plugin:sql|select", {{"db", kUrl}, {"query", "SELECT CAST(x'ff61' AS TEXT) AS t"}});
  ASSERT_TRUE(r.ok) << r.error;
  // Parses the envelope text itself, since invalid UTF-8 left in it would make json::parse throw.
  // The byte ff cannot occur in UTF-8 and must arrive as the replacement character U+FFFD,
  // followed by the intact 61, the letter a. The expected literal is split in two because a hex
  // escape takes in every hex digit after it, and an a directly behind BD would become part of it.
  json parsed = json::parse(r.envelope());
  EXPECT_EQ(parsed["value"][0]["t"],
            "\xEF\xBF\xBD"
            "a");
}

TEST_F(SqlTest, RefusesNamedParameters) {
  load();
  // `$0` and `$1a` mark the edges of the accepted form: numbers start at 1, and nothing but digits
  // may follow the dollar sign.
  for (const char* name : {":name", "@x", "$abc", "$0", "$1a"}) {
    std::string q = std::string("SELECT ") + name + " AS v";
    for (const char* cmd : {"plugin:sql|select", "plugin:sql|execute"}) {
      std::string err = refused(cmd, {{"db", kUrl}, {"query", q}, {"values", {1}}});
      EXPECT_THAT(err, HasSubstr(std::string("invalid query parameter `") + name + "`"));
    }
  }
}

TEST_F(SqlTest, ExecuteCountsRowsAndReportsDatabaseErrors) {
  load();
  // No row is touched, so both numbers are 0. In the next call $1 is 5 in both statements, which
  // inserts x = 5 and x = 15: two rows, and a last row id of 15 because x is the INTEGER PRIMARY
  // KEY.
  EXPECT_EQ(exec("CREATE TABLE m (x INTEGER PRIMARY KEY, note TEXT UNIQUE)"), json({0, 0}));
  // Several statements: one transaction, the same values bound to each, rows summed.
  EXPECT_EQ(exec("INSERT INTO m (x) VALUES ($1); INSERT INTO m (x) VALUES ($1 + 10);", {5}),
            json({2, 15}));
  EXPECT_EQ(exec("UPDATE m SET note = 'n' || x")[0], 2);
  // DDL after DML does not count the insert twice.
  EXPECT_EQ(exec("INSERT INTO m (x) VALUES (20); CREATE TABLE z (a)")[0], 1);
  EXPECT_EQ(exec("  -- nothing to run\n ;")[0], 0);

  // 1555 is SQLite's extended code for a primary key conflict; the plain constraint code would be
  // 19. The replies must carry the extended one.
  const std::string unique =
      "error returned from database: (code: 1555) UNIQUE constraint failed: m.x";
  EXPECT_EQ(
      refused("plugin:sql|execute", {{"db", kUrl}, {"query", "INSERT INTO m (x) VALUES (5)"}}),
      unique);
  // A failing later statement undoes the earlier ones.
  EXPECT_EQ(refused("plugin:sql|execute", {{"db", kUrl},
                                           {"query",
                                            "INSERT INTO m (x) VALUES (30); DELETE FROM m WHERE x "
                                            "= 15; INSERT INTO m (x) VALUES (5)"}}),
            unique);
  // Row 30 is missing and row 15 is back, so both the INSERT and the DELETE ahead of the failing
  // statement were undone.
  EXPECT_EQ(select("SELECT x FROM m ORDER BY x"), json::parse(R"([{"x":5},{"x":15},{"x":20}])"));
  // A statement that fails to prepare midway also undoes the earlier ones.
  EXPECT_THAT(refused("plugin:sql|execute",
                      {{"db", kUrl}, {"query", "INSERT INTO m (x) VALUES (31); SELEC 1"}}),
              HasSubstr("(code: 1) near \"SELEC\": syntax error"));
  // The three rows from before are left, and 31 was not kept.
  EXPECT_EQ(select("SELECT COUNT(*) AS n FROM m")[0]["n"], 3);

  // Statements that depend on earlier ones in the same text run (prepared one by one).
  EXPECT_EQ(exec("CREATE TABLE y (v); INSERT INTO y VALUES ($1)", {"k"})[0], 1);
  EXPECT_EQ(select("SELECT v FROM y"), json::parse(R"([{"v":"k"}])"));

  EXPECT_THAT(refused("plugin:sql|select", {{"db", kUrl}, {"query", "SELECT 1; SELECT 2"}}),
              HasSubstr("select takes a single statement"));
  // What follows the first statement counts as a second one only if it holds SQL; a trailing
  // comment does not.
  EXPECT_EQ(select("SELECT 1 AS one;  -- trailing\n"), json::parse(R"([{"one":1}])"));
  EXPECT_EQ(select(""), json::array());
  // INSERT … RETURNING through select returns the new rows.
  EXPECT_EQ(select("INSERT INTO m (x) VALUES (40) RETURNING x"), json::parse(R"([{"x":40}])"));
}

TEST(SqlPool, TransactionLeftOpenIsRolledBackOnReturn) {
  TempDir dir;
  sql::PoolOptions options;
  // With a single connection allowed, the three acquire() calls below cannot be served by
  // connections open side by side, where an open transaction on one could go unnoticed on another.
  options.maxConnections = 1;
  sql::Pool pool("sqlite:t.db", dir.path / "t.db", options);
  auto exec = [](sql::Connection& c, const char* q) {
    ASSERT_EQ(sqlite3_exec(c.handle(), q, nullptr, nullptr, nullptr), SQLITE_OK) << q;
  };
  // The lease is a temporary that ends with this statement, which returns the connection. Keeping
  // it in a variable would leave the next acquire() waiting for the sole connection.
  pool.acquire()->run([&](sql::Connection& c) { exec(c, "CREATE TABLE t (v)"); });
  // The page cannot open one (its transaction statements are refused), so only the host's
  // own code could leave one open; the next user of the connection must not inherit it.
  pool.acquire()->run([&](sql::Connection& c) {
    exec(c, "BEGIN IMMEDIATE");
    exec(c, "INSERT INTO t VALUES (1)");
  });
  json rows = pool.acquire()->run([](sql::Connection& c) {
    // Autocommit is nonzero only outside a transaction, so this looks at the connection's state
    // itself, and the row count of 0 then shows that the insert was dropped and not committed.
    EXPECT_TRUE(sqlite3_get_autocommit(c.handle()));
    return sql::selectQuery(c, "SELECT COUNT(*) AS n FROM t", json::array());
  });
  EXPECT_EQ(rows[0]["n"], 0);
}

TEST_F(SqlTest, RefusesBadCallsWithoutCrashing) {
  const std::string notLoaded = "database sqlite:sorvel.db not loaded";
  EXPECT_EQ(refused("plugin:sql|execute", {{"db", "sqlite:sorvel.db"}, {"query", "SELECT 1"}}),
            notLoaded);
  EXPECT_EQ(refused("plugin:sql|select", {{"db", "sqlite:sorvel.db"}, {"query", "SELECT 1"}}),
            notLoaded);
  // Both kinds of slash, the bare dots, an empty name, another scheme and an upper-case scheme are
  // refused, so a name cannot lead out of the data folder.
  for (const char* url : {"sqlite:../x.db", "sqlite:a/b.db", "sqlite:a\\b.db",
                          "sqlite:", "postgres:x", "sqlite:.", "sqlite:..", "", "SQLITE:x.db"})
    EXPECT_THAT(refused("plugin:sql|load", {{"db", url}}), HasSubstr("invalid database url"))
        << url;
  // The length 10 is passed because a std::string made from the bare literal would stop at the NUL
  // and hold just `sqlite:a`, which is a valid url.
  EXPECT_THAT(refused("plugin:sql|load", {{"db", std::string("sqlite:a\0b", 10)}}),
              HasSubstr("invalid database url"));
  // This is where `../x.db` would land, one level above the data folder.
  EXPECT_FALSE(fs::exists(dir.path / "x.db"));

  load();
  struct Case {
    const char* cmd;
    json args;
    const char* text;
  };
  // The database is loaded by now, so these calls get past the not-loaded reply and fail on their
  // arguments or their SQL. For close there is a wrong type but no missing `db`, because leaving
  // it out is allowed and closes all databases.
  const Case cases[] = {
      {"plugin:sql|execute", {{"db", kUrl}}, "missing field `query`"},
      {"plugin:sql|select", {{"db", kUrl}, {"query", 5}}, "field `query` must be a string"},
      {"plugin:sql|execute", {{"query", "SELECT 1"}}, "missing field `db`"},
      {"plugin:sql|execute",
       {{"db", kUrl}, {"query", "SELECT 1"}, {"values", {{"a", 1}}}},
       "field `values` must be an array, got object"},
      {"plugin:sql|select",
       {{"db", kUrl}, {"query", "SELECT 1"}, {"values", "x"}},
       "field `values` must be an array, got string"},
      {"plugin:sql|load", json::object(), "missing field `db`"},
      {"plugin:sql|close", {{"db", 3}}, "field `db` must be a string"},
      {"plugin:sql|select",
       {{"db", kUrl}, {"query", "SELEC 1"}},
       "error returned from database: (code: 1) near \"SELEC\": syntax error"},
      {"plugin:sql|select",
       {{"db", kUrl}, {"query", "SELECT * FROM nowhere"}},
       "error returned from database: (code: 1) no such table: nowhere"},
  };
  for (const auto& c : cases)
    EXPECT_THAT(refused(c.cmd, c.args), HasSubstr(c.text)) << c.cmd << " " << c.args.dump();
  // Values absent or null mean none.
  EXPECT_EQ(
      ok("plugin:sql|select", {{"db", kUrl}, {"query", "SELECT $1 AS v"}, {"values", nullptr}}),
      json::parse(R"([{"v":null}])"));
}

TEST_F(SqlTest, LoadCreatesTheFileAndCloseForgetsThePool) {
  load();
  // The file is there before any query has run, so load itself opens the database.
  EXPECT_TRUE(fs::is_regular_file(dir.path / "data" / "test.db"));
  exec("CREATE TABLE k (v)");
  exec("INSERT INTO k VALUES ('kept')");
  load();  // a second load replaces the pool; the data stays
  EXPECT_EQ(select("SELECT v FROM k"), json::parse(R"([{"v":"kept"}])"));

  // Close replies true when it had a pool to drop and false when there was none, so repeating it
  // is not an error.
  EXPECT_EQ(ok("plugin:sql|close", {{"db", kUrl}}), true);
  EXPECT_EQ(ok("plugin:sql|close", {{"db", kUrl}}), false);
  EXPECT_EQ(refused("plugin:sql|select", {{"db", kUrl}, {"query", "SELECT 1"}}),
            "database sqlite:test.db not loaded");
  load();
  ASSERT_EQ(ok("plugin:sql|load", {{"db", "sqlite:other.db"}}), "sqlite:other.db");
  // Without `db` both loaded databases are closed. The first is checked by its connection count,
  // the second by the refusal of a query.
  EXPECT_EQ(ok("plugin:sql|close", json::object()), true);
  EXPECT_EQ(sql->openConnections(kUrl), 0u);
  EXPECT_EQ(refused("plugin:sql|select", {{"db", "sqlite:other.db"}, {"query", "SELECT 1"}}),
            "database sqlite:other.db not loaded");
}

TEST_F(SqlTest, FileThatIsNotADatabaseIsRefusedAtLoad) {
  // The plugin has not loaded anything yet, so the folder is made by hand to have the bad file in
  // place first.
  fs::create_directories(dir.path / "data");
  {
    std::FILE* f = std::fopen((dir.path / "data" / "test.db").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this is a text file, not a database, and it is long enough to have a header", f);
    std::fclose(f);
  }
  // SQLite opens a file without reading it, so load must touch the content to find this out;
  // otherwise the first query would be the one to fail. 26 is SQLITE_NOTADB.
  EXPECT_EQ(refused("plugin:sql|load", {{"db", kUrl}}),
            "error returned from database: (code: 26) file is not a database");
  EXPECT_EQ(sql->openConnections(kUrl), 0u);
}

// SQLite keeps foreign key enforcement as a setting of the connection and not of the file, so the
// pool has to turn it on for each connection it opens. 787 is the extended code for a foreign key
// failure.
TEST_F(SqlTest, ForeignKeysAreEnforcedOnEveryConnection) {
  load();
  exec("CREATE TABLE p (id TEXT PRIMARY KEY); CREATE TABLE c (p TEXT REFERENCES p(id))");
  for (int i = 0; i < 20; ++i)
    EXPECT_THAT(refused("plugin:sql|execute",
                        {{"db", kUrl}, {"query", "INSERT INTO c VALUES ($1)"}, {"values", {"no"}}}),
                HasSubstr("(code: 787) FOREIGN KEY constraint failed"));
}

TEST_F(SqlTest, ParallelCallsThroughDispatchAllComplete) {
  load();
  exec("CREATE TABLE c (id INTEGER PRIMARY KEY, v TEXT)");
  constexpr int kCalls = 400;
  // Atomic because the callbacks may run on several router threads at once.
  std::atomic<int> failures{0};
  std::vector<std::future<void>> done;
  std::vector<std::shared_ptr<std::promise<void>>> promises;
  for (int i = 0; i < kCalls; ++i) {
    // Shared with the callback, which may run after this turn of the loop has ended and must still
    // find the promise alive.
    auto p = std::make_shared<std::promise<void>>();
    done.push_back(p->get_future());
    Invocation inv;
    if (i % 2 == 0) {
      inv.command = "plugin:sql|execute";
      inv.args = {{"db", kUrl},
                  {"query", "INSERT INTO c (v) VALUES ($1)"},
                  {"values", {"r" + std::to_string(i)}}};
    } else {
      inv.command = "plugin:sql|select";
      inv.args = {{"db", kUrl}, {"query", "SELECT COUNT(*) AS n, MAX(id) AS m FROM c"}};
    }
    router.dispatch(std::move(inv), [p, &failures](Reply r) {
      if (!r.ok) {
        ++failures;
        ADD_FAILURE() << r.error;
      }
      // Set last, so that a failure is already counted when the waiting test wakes up.
      p->set_value();
    });
  }
  // Must finish before the test returns, since the callbacks hold a reference to the local
  // failures counter.
  for (auto& f : done) f.wait();
  EXPECT_EQ(failures.load(), 0);
  // Even values of i insert, so 400 calls leave 200 rows; fewer would mean that a write was lost
  // although its reply said ok.
  EXPECT_EQ(select("SELECT COUNT(*) AS n FROM c")[0]["n"], kCalls / 2);
  EXPECT_GE(sql->openConnections(kUrl), 1u);
  EXPECT_LE(sql->openConnections(kUrl), 10u);
  sql->closeAll();
  EXPECT_EQ(sql->openConnections(kUrl), 0u);
}

// ---- Pool and cache on their own ----

TEST(SqlPool, LimitsWaitsReapsAndRollsBack) {
  TempDir dir;
  sql::PoolOptions opt;
  opt.maxConnections = 2;
  opt.acquireTimeout = std::chrono::milliseconds(100);
  opt.idleTimeout = std::chrono::milliseconds(80);
  sql::Pool pool("sqlite:p.db", dir.path / "p.db", opt);
  {
    auto a = pool.acquire();
    auto b = pool.acquire();
    EXPECT_EQ(pool.openConnections(), 2u);
    try {
      // Both connections are on loan, so this call waits out the 100 ms and throws instead of
      // going over the limit.
      pool.acquire();
      ADD_FAILURE() << "a third connection was handed out";
    } catch (const CommandError& e) {
      EXPECT_THAT(e.what(), HasSubstr("timed out"));
    }
    // CREATE TABLE runs before BEGIN and is committed at once; the INSERT stays in a transaction
    // that is still open when the lease goes back. The next block therefore finds the table, but
    // no row in it.
    a->run([](sql::Connection& c) {
      sqlite3_exec(c.handle(), "CREATE TABLE t (v); BEGIN; INSERT INTO t VALUES (1);", nullptr,
                   nullptr, nullptr);
    });
  }
  {
    auto c = pool.acquire();
    json n = c->run([](sql::Connection& conn) {
      return sql::selectQuery(conn, "SELECT COUNT(*) AS n FROM t", json::array());
    });
    EXPECT_EQ(n[0]["n"], 0);
  }
  // Idle connections are closed by the pool itself, in its own time: a busy machine may be slow.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Polls because the time of closing is up to the pool. The lease above had to end first: a
  // connection on loan is not idle.
  while (pool.openConnections() != 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(pool.openConnections(), 0u);
  pool.close();
  // A closed pool must throw here and not open a new connection.
  EXPECT_THROW(pool.acquire(), CommandError);
}

TEST(SqlPool, ConnectionPastItsLifetimeIsClosedOnReturn) {
  TempDir dir;
  sql::PoolOptions opt;
  opt.maxLifetime = std::chrono::milliseconds(30);
  sql::Pool pool("sqlite:p.db", dir.path / "p.db", opt);
  {
    // The lease is held for 60 ms, twice the lifetime of 30 ms, so the connection is too old when
    // the block ends and must not go back among the idle ones.
    auto a = pool.acquire();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  EXPECT_EQ(pool.openConnections(), 0u);
}

TEST(SqlPool, StatementCacheEvictsLeastRecentlyUsed) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  // Returns a vector because one cached text may hold several statements. The cache takes them
  // over and has to finalize them.
  auto prep = [&](const char* q) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, q, -1, &s, nullptr);
    return std::vector<sqlite3_stmt*>{s};
  };
  {
    // With room for two texts, the lookup of SELECT 1 leaves SELECT 2 as the one unused for
    // longest, so SELECT 3 pushes out SELECT 2 although SELECT 1 was inserted earlier.
    sql::StatementCache cache(2);
    cache.insert("SELECT 1", prep("SELECT 1"));
    cache.insert("SELECT 2", prep("SELECT 2"));
    EXPECT_NE(cache.find("SELECT 1"), nullptr);  // now the most recent
    cache.insert("SELECT 3", prep("SELECT 3"));
    EXPECT_EQ(cache.find("SELECT 2"), nullptr);
    EXPECT_NE(cache.find("SELECT 1"), nullptr);
    EXPECT_NE(cache.find("SELECT 3"), nullptr);
    EXPECT_EQ(cache.statements(), 2u);
  }
  // sqlite3_close returns SQLITE_BUSY while a statement is unfinalized, so this covers both the
  // evicted one and those the cache still held when its block ended.
  EXPECT_EQ(sqlite3_close(db), SQLITE_OK);  // every statement was finalized
}

TEST(SqlText, HasMoreSql) {
  struct Case {
    const char* text;
    bool more;
  };
  // An unclosed block comment runs to the end of the text and hides whatever follows it. The lone
  // `x` is not valid SQL but still counts: the scan looks for anything left to prepare, and
  // judging it is up to SQLite.
  for (const Case& c : {Case{"", false}, Case{" ;\n; ", false}, Case{"-- x\n/* y */ ;", false},
                        Case{"/* open", false}, Case{"-- x\nSELECT 1", true}, Case{"x", true}}) {
    std::string t = c.text;
    EXPECT_EQ(sql::hasMoreSql(t.data(), t.data() + t.size()), c.more) << c.text;
  }
}
