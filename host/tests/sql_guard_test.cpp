// What a hostile or careless page may send to the SQL commands: each is refused with a
// plain text, nothing is written, no other file is made, and the host keeps answering.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sorvel/sql_plugin.hpp"
#include "sorvel/sql_pool.hpp"
#include "sorvel/sql_statement.hpp"
#include "sql_test_support.hpp"

using namespace sorvel;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kSqlCommands = {"plugin:sql|load", "plugin:sql|execute",
                                               "plugin:sql|select", "plugin:sql|close"};
const std::string kUrl = "sqlite:guard.db";

// Each test gets its own folder, plugin and router. Members are built in the order written, and
// outside and sql take their paths from dir, so dir must stay first.
class SqlGuardTest : public ::testing::Test {
 protected:
  sorvel::testing::TempDir dir{"sorvel-sql-guard-"};
  fs::path outside = dir.path / "outside";
  std::unique_ptr<SqlPlugin> sql = std::make_unique<SqlPlugin>(dir.path / "data");
  Router router{Acl(kSqlCommands), 4};

  // The outside folder must exist before filesOutside() runs, because a directory_iterator on a
  // missing folder throws.
  void SetUp() override {
    fs::create_directories(outside);
    sql->install(router);
    ASSERT_TRUE(call("plugin:sql|load", R"({"db":"sqlite:guard.db"})").ok);
    exec("CREATE TABLE t (id INTEGER PRIMARY KEY)");
    exec("CREATE TABLE parent (id TEXT PRIMARY KEY)");
    exec("CREATE TABLE child (id TEXT PRIMARY KEY, parent_id TEXT REFERENCES parent(id))");
  }
  void TearDown() override {
    router.shutdown();
    sql->closeAll();
  }

  // Arguments as JSON text, parsed as a transport parses them.
  Reply call(const std::string& command, std::string_view argsText) {
    // Parsing can throw before the router is reached. Turning that CommandError into a refusal
    // lets a test check bad argument text and a refused command in the same way.
    try {
      return router.call(Invocation::fromJsonText(command, argsText));
    } catch (const CommandError& e) {
      return Reply::refusal(e.text());
    }
  }
  Reply run(const std::string& command, const std::string& query) {
    return call(command, json{{"db", kUrl}, {"query", query}, {"values", json::array()}}.dump());
  }
  // ASSERT_TRUE returns from this helper alone, so the calling test is marked failed but carries
  // on with its next line.
  void exec(const std::string& query) {
    Reply r = run("plugin:sql|execute", query);
    ASSERT_TRUE(r.ok) << query << ": " << r.error;
  }
  json select(const std::string& query) {
    Reply r = run("plugin:sql|select", query);
    EXPECT_TRUE(r.ok) << query << ": " << r.error;
    return r.parsedValue();
  }
  long long rowsOf(const std::string& table) {
    return select("SELECT COUNT(*) AS n FROM " + table)[0]["n"].get<long long>();
  }
  // Lists whatever lies in outside, plus entries beside it at the top of the temporary folder. The
  // data folder is skipped, so the guard database and files SQLite keeps next to it do not count.
  // Neither scan goes into subfolders.
  std::vector<std::string> filesOutside() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(outside)) names.push_back(e.path().string());
    for (const auto& e : fs::directory_iterator(dir.path))
      if (e.path().filename() != "outside" && e.path().filename() != "data")
        names.push_back(e.path().string());
    return names;
  }
};

std::string nested(std::size_t depth) {
  return std::string(depth, '[') + "1" + std::string(depth, ']');
}

}  // namespace

TEST_F(SqlGuardTest, DeeplyNestedArgumentsAreRefusedBeforeAnyRecursion) {
  struct Case {
    std::size_t depth;
    bool accepted;
  };
  // The object and the values array are two levels: 254 nested arrays inside reach 256.
  const Case cases[] = {{254, true}, {255, false}, {60'000, false}, {100'000, false}};
  for (const auto& c : cases) {
    std::string args = R"({"db":"sqlite:guard.db","query":"SELECT length($1) AS n","values":[)" +
                       nested(c.depth) + "]}";
    Reply r = call("plugin:sql|select", args);
    EXPECT_EQ(r.ok, c.accepted) << c.depth << ": " << r.error;
    if (c.accepted) {
      // The nested array is bound as its JSON text, so length() counts the brackets and the one
      // digit: depth 254 gives 254 + 1 + 254 = 509.
      EXPECT_EQ(r.parsedValue()[0]["n"], 2 * c.depth + 1) << c.depth;
    } else {
      EXPECT_EQ(r.error,
                "invalid args for command plugin:sql|select: nested deeper than 256 levels");
    }
    // The host answers the next command.
    EXPECT_EQ(select("SELECT 1 AS one"), json::parse(R"([{"one":1}])")) << c.depth;
  }
  // Brackets inside strings do not count.
  std::string inString = R"({"db":"sqlite:guard.db","query":"SELECT $1 AS s","values":[")" +
                         std::string(1000, '[') + R"("]})";
  // 1000 brackets are far past the limit of 256, so a depth count that ignored quotes would refuse
  // this call.
  EXPECT_TRUE(call("plugin:sql|select", inString).ok);
}

TEST_F(SqlGuardTest, TransactionStatementsAreRefusedAndNothingIsWritten) {
  const char* const queries[] = {
      "INSERT INTO t VALUES (1); COMMIT; INSERT INTO t VALUES (1)",
      "INSERT INTO t VALUES (1); ROLLBACK; INSERT INTO t VALUES (2)",
      "INSERT INTO t VALUES (1); COMMIT; BEGIN; INSERT INTO t VALUES (2)",
      "INSERT INTO t VALUES (1); END; INSERT INTO t VALUES (2)",
      "INSERT INTO t VALUES (1); SAVEPOINT s; INSERT INTO t VALUES (2); RELEASE s",
      "SAVEPOINT s; INSERT INTO t VALUES (1); ROLLBACK TO s",
      "BEGIN IMMEDIATE; INSERT INTO t VALUES (1)",
      "BEGIN",
      "COMMIT",
      "END TRANSACTION",
      "ROLLBACK",
      "SAVEPOINT s",
      "RELEASE s",
  };
  for (const char* command : {"plugin:sql|execute", "plugin:sql|select"}) {
    for (const char* q : queries) {
      Reply r = run(command, q);
      EXPECT_FALSE(r.ok) << command << " " << q;
      // Through select, a text with several statements may be refused for being more than one
      // statement, so the wording is checked there just for texts without a semicolon. Execute
      // must name transaction statements in both cases.
      if (std::string(command) == "plugin:sql|execute" ||
          std::string(q).find(';') == std::string::npos) {
        EXPECT_THAT(r.error, HasSubstr("transaction statements")) << command << " " << q;
      }
      // Counting after each text shows that an INSERT standing before the refused statement was
      // undone too.
      EXPECT_EQ(rowsOf("t"), 0) << command << " " << q;
    }
  }
  // Several statements still run as one transaction of their own.
  exec("INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)");
  EXPECT_EQ(rowsOf("t"), 2);
  // Row 3 is new but row 1 already exists, so the second INSERT breaks the primary key and takes
  // the first one back with it: the count stays 2.
  EXPECT_FALSE(run("plugin:sql|execute", "INSERT INTO t VALUES (3); INSERT INTO t VALUES (1)").ok);
  EXPECT_EQ(rowsOf("t"), 2);
}

TEST_F(SqlGuardTest, OtherDatabaseFilesCannotBeMade) {
  const std::string base = outside.string();
  // Since no ATTACH here succeeds, a2 does not exist when DETACH names it; the expected text must
  // therefore come from the refusal and not from SQLite's own complaint about an unknown database.
  // The in-memory ATTACH makes no file, so its reply and the database list at the end are what
  // cover it.
  const std::string queries[] = {
      "ATTACH DATABASE '" + base + "/a.db' AS a2",
      "ATTACH '" + base + "/b.db' AS b2",
      "ATTACH 'file:" + base + "/u.db?mode=rwc' AS u",
      "ATTACH ':memory:' AS m",
      "DETACH DATABASE a2",
      "VACUUM INTO '" + base + "/v.db'",
      "VACUUM",
      "INSERT INTO t VALUES (1); ATTACH '" + base + "/c.db' AS c2",
  };
  for (const char* command : {"plugin:sql|execute", "plugin:sql|select"}) {
    for (const auto& q : queries) {
      Reply r = run(command, q);
      EXPECT_FALSE(r.ok) << command << " " << q;
      if (q.find(';') == std::string::npos || std::string(command) == "plugin:sql|execute") {
        EXPECT_THAT(r.error, HasSubstr("ATTACH, DETACH and VACUUM are not allowed"))
            << command << " " << q;
      }
      EXPECT_THAT(filesOutside(), ::testing::IsEmpty()) << command << " " << q;
    }
  }
  EXPECT_EQ(rowsOf("t"), 0);
  EXPECT_EQ(select("SELECT COUNT(*) AS n FROM pragma_database_list")[0]["n"], 1);
}

TEST_F(SqlGuardTest, PragmasReadButNeverSet) {
  // The forms vary in spacing, letter case and schema prefix. query_only(1) sets a value without
  // an equals sign, while table_info(t) below has the same shape and reads, so the shape of the
  // text cannot decide what is refused.
  const char* const setting[] = {
      "PRAGMA foreign_keys=OFF",      "PRAGMA foreign_keys = 0",    "pragma Foreign_Keys=off",
      "PRAGMA main.foreign_keys=OFF", "PRAGMA journal_mode=DELETE", "PRAGMA writable_schema=1",
      "PRAGMA defer_foreign_keys=ON", "PRAGMA query_only(1)",       "PRAGMA user_version=9",
  };
  for (const char* command : {"plugin:sql|execute", "plugin:sql|select"}) {
    for (const char* q : setting) {
      Reply r = run(command, q);
      EXPECT_FALSE(r.ok) << command << " " << q;
      EXPECT_THAT(r.error, HasSubstr("PRAGMA statements may only read")) << command << " " << q;
      EXPECT_EQ(select("PRAGMA foreign_keys"), json::parse(R"([{"foreign_keys":1}])")) << q;
    }
  }
  // Reading stays allowed, with or without an argument naming what to read.
  EXPECT_EQ(select("PRAGMA table_info(t)").size(), 1u);
  EXPECT_EQ(select("SELECT * FROM pragma_foreign_keys"), json::parse(R"([{"foreign_keys":1}])"));
  // user_version is stored in the database file, so a 9 written above through whichever connection
  // would show up here.
  EXPECT_EQ(select("PRAGMA user_version"), json::parse(R"([{"user_version":0}])"));
  // An orphan row is still refused.
  Reply orphan = run("plugin:sql|execute", "INSERT INTO child VALUES ('c1', 'nobody')");
  EXPECT_FALSE(orphan.ok);
  EXPECT_THAT(orphan.error, HasSubstr("FOREIGN KEY constraint failed"));
}

// Goes to the pool directly, because a call through the router cannot choose which connection
// serves it.
TEST(SqlGuardPool, ForeignKeysStayOnOnEveryPooledConnection) {
  sorvel::testing::TempDir dir("sorvel-sql-guard-pool-");
  sql::PoolOptions options;
  options.maxConnections = 3;
  sql::Pool pool("sqlite:p.db", dir.path / "p.db", options);
  {
    // Three loans at once: three connections, each sent a setting PRAGMA.
    std::vector<sql::Pool::Lease> leases;
    for (int i = 0; i < 3; ++i) leases.push_back(pool.acquire());
    for (auto& lease : leases) {
      for (const char* q : {"PRAGMA foreign_keys=OFF"}) {
        EXPECT_THROW(
            lease->run([&](sql::Connection& c) { sql::executeQuery(c, q, json::array()); }),
            CommandError);
        EXPECT_THROW(lease->run([&](sql::Connection& c) { sql::selectQuery(c, q, json::array()); }),
                     CommandError);
      }
    }
  }
  // The first three leases went back when their block ended; with a limit of 3, acquiring again
  // before that would have to wait. Holding three at once again makes the loop read three
  // different connections instead of one connection three times.
  std::vector<sql::Pool::Lease> leases;
  for (int i = 0; i < 3; ++i) leases.push_back(pool.acquire());
  EXPECT_EQ(pool.openConnections(), 3u);
  for (auto& lease : leases) {
    json rows = lease->run([](sql::Connection& c) {
      return sql::selectQuery(c, "PRAGMA foreign_keys", json::array());
    });
    EXPECT_EQ(rows, json::parse(R"([{"foreign_keys":1}])"));
  }
}

TEST_F(SqlGuardTest, NoCodePointerCanBeSetFromSql) {
  // With two arguments this SQLite function registers a tokenizer from a pointer passed as a blob.
  // The literal, the bound value and the one-argument form that merely looks a tokenizer up must
  // be refused alike, and upper case must not get past the check.
  const char* const queries[] = {
      "SELECT fts3_tokenizer('simple', x'4141414141414141')",
      "SELECT fts3_tokenizer('simple', $1)",
      "SELECT FTS3_TOKENIZER('simple')",
  };
  for (const char* command : {"plugin:sql|execute", "plugin:sql|select"}) {
    for (const char* q : queries) {
      Reply r = call(command, json{{"db", kUrl}, {"query", q}, {"values", {"AAAAAAAA"}}}.dump());
      EXPECT_FALSE(r.ok) << command << " " << q;
      EXPECT_EQ(r.error, "the function fts3_tokenizer is not allowed") << command << " " << q;
    }
  }
  // Full-text tables themselves still work, and the host keeps answering.
  exec("CREATE VIRTUAL TABLE ft USING fts4(body, tokenize=simple)");
  exec("INSERT INTO ft VALUES ('nasi goreng')");
  EXPECT_EQ(select("SELECT COUNT(*) AS n FROM ft WHERE ft MATCH 'goreng'")[0]["n"], 1);
}

TEST_F(SqlGuardTest, RefusalsKeepTextTakenFromThePageWhole) {
  Reply r = call("plugin:sql|load", R"({"db":"sqlite:a\u0000b.db"})");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error,
            "invalid database url `sqlite:a\\0b.db`: expected \"sqlite:\" followed by a file name "
            "without folders");
}
