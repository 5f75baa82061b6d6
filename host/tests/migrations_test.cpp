/*
 * Runs the schema migrations and the resulting tables through SqlPlugin on real SQLite files in
 * temporary folders. A test registers migrations on a plugin, loads the database by URL, which
 * applies what is pending, and then reads the ledger table `_sorvel_migrations` or the schema
 * through that same plugin. State passes from one simulated run to the next through the database
 * file alone, and rawExec changes that file behind the plugin's back. Refused loads arrive as
 * CommandError, which loadError turns into text for comparison.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "sorvel/config.hpp"
#include "sorvel/sql_migrate.hpp"
#include "sorvel/sql_plugin.hpp"
#include "sql_test_support.hpp"

using namespace sorvel;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Declared ahead of the plugin in the tests that use it, so by reverse destruction order the
// plugin goes first and does not outlive its folder.
struct TempDir : sorvel::testing::TempDir {
  TempDir() : sorvel::testing::TempDir("sorvel-mig-") {}
};

// Migrations are registered under this URL and loaded by it, so both calls must pass the same
// text. The refusal test also relies on it resolving to `sorvel.db` inside the plugin's folder.
const std::string kUrl(kDatabaseUrl);

// Writes two lowercase digits per byte, high half first, so the byte 0x5c becomes "5c" and a
// 48-byte checksum becomes 96 characters. The result fits both the pinned texts and an SQL x'...'
// literal.
std::string hex(const sql::Checksum& sum) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Reading the bytes as unsigned keeps `b >> 4` within 0 to 15; a negative char would index
  // before the digit table.
  for (unsigned char b : sum) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Direct access to the file, as another tool (or an older build) would have it.
void rawExec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // ASSERT_EQ needs a function returning void, and on failure it leaves only this helper: the
  // calling test goes on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  // sqlite3_exec runs several statements separated by semicolons, which the repair step below uses
  // to drop its probe table as well.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  // The message is allocated by SQLite and must go back through sqlite3_free, which accepts the
  // null left after a success.
  sqlite3_free(err);
  sqlite3_close(db);
}

// A fresh plugin stands for a new run of the program.
std::unique_ptr<SqlPlugin> newRun(const fs::path& dir) {
  auto p = std::make_unique<SqlPlugin>(dir);
  // Registration has to come before load, because load applies what is registered at that moment.
  p->registerMigrations(kUrl, schemaMigrations());
  return p;
}

// Gives the refusal text, or "(loaded)" when nothing was thrown, so that an unexpected success
// fails the comparison with a readable value. Exceptions other than CommandError pass through to
// the test.
std::string loadError(SqlPlugin& p) {
  try {
    p.load(kUrl);
  } catch (const CommandError& e) {
    return e.what();
  }
  return "(loaded)";
}

// The raw execution_time and installed_on are selected along with the derived columns, so
// comparing whole results between two runs also reveals a row that was rewritten. Ordering by
// version puts version i + 1 at index i.
const char* kLedgerRows =
    "SELECT version, description, success, length(checksum) AS len, execution_time >= 0 AS timed, "
    "execution_time, installed_on FROM _sorvel_migrations ORDER BY version";
// Counts the tables the migrations make, leaving out SQLite's internal ones and the ledger.
const char* kTableCount =
    "SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
    "AND name <> '_sorvel_migrations'";

}  // namespace

// The ledger keeps a checksum of each applied migration and a mismatch refuses the load, so even a
// changed line ending in one of these files would lock out databases that already ran it. A new
// migration needs a new pin here and higher counts in the tests below.
TEST(Migrations, FilesArePinnedAndMatchTheEmbeddedTexts) {
  struct Pin {
    const char* file;
    std::size_t bytes;
    const char* sha384;
  };
  const Pin pins[] = {
      {"0001_init.sql", 15169,
       "5004653df273a70abbc7f1bc615dd887208c3fcb40113ca04dd64a5273ec862ae9f5aa1207dfdc103d61ae6c8a5"
       "fa4c3"},
      {"0002_audit_sync_fields.sql", 223,
       "ebbb0f1388a7bd0abe031cf114dbf0f3432f3d3f8564f83bbec708b995eb9992f7509f23d4d4d44a795ca22dcb3"
       "9668a"},
      {"0003_budgets.sql", 612,
       "e48762cbc23cbe0b1cc302beb68efec4e66b7681806a77d04e3be2217d843357f1cc0cd61b7d12a57aa4bc520d3"
       "d18fb"},
      {"0004_app_settings.sql", 397,
       "f24bc7cf545851de3681888db2e71396a14f82234e940f95ccc5fda8d5e5bc3cc8f0f2665facd6d43e66bc86b20"
       "6fd87"},
  };
  const auto embedded = schemaMigrations();
  // Stops the test before the loop could index past the end of a shorter list.
  ASSERT_EQ(embedded.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    // Binary mode keeps line endings untranslated; otherwise the size and checksum could differ
    // between platforms.
    std::ifstream in(fs::path(SORVEL_MIGRATIONS_DIR) / pins[i].file, std::ios::binary);
    ASSERT_TRUE(in) << pins[i].file;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().size(), pins[i].bytes) << pins[i].file;
    EXPECT_EQ(hex(sql::migrationChecksum(text.str())), pins[i].sha384) << pins[i].file;
    EXPECT_EQ(embedded[i].sql, text.str()) << pins[i].file;
    EXPECT_EQ(embedded[i].version, static_cast<long long>(i + 1));
  }
}

TEST(Migrations, FreshFileGetsAllFourAndASecondOpenRunsNothing) {
  TempDir dir;
  json first;
  {
    // Nothing in this test creates the `app` folder, so the load also covers a folder that does
    // not exist yet.
    auto run = newRun(dir.path / "app");
    ASSERT_EQ(run->load(kUrl), kUrl);
    // Kept outside the block, so the rows survive this run and can be compared with what the next
    // one finds.
    first = run->select(kUrl, kLedgerRows, json::array());
    ASSERT_EQ(first.size(), 4u);
    const auto migrations = schemaMigrations();
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(first[i]["version"], i + 1);
      EXPECT_EQ(first[i]["description"], migrations[i].description);
      EXPECT_EQ(first[i]["success"], 1);
      // SHA-384 yields 384 bits, which is 48 bytes.
      EXPECT_EQ(first[i]["len"], 48);
      EXPECT_EQ(first[i]["timed"], 1);
    }
    EXPECT_EQ(run->select(kUrl, kTableCount, json::array())[0]["n"], 22);
  }
  {
    // A new run finds all four recorded and leaves the ledger exactly as it was.
    auto again = newRun(dir.path / "app");
    ASSERT_EQ(again->load(kUrl), kUrl);
    EXPECT_EQ(again->select(kUrl, kLedgerRows, json::array()), first);
    // Later loads in the same run skip the migrations altogether.
    again->execute(kUrl, "DROP TABLE _sorvel_migrations", json::array());
    // Had this load looked at the migrations again, the ledger would be back; the empty result
    // that follows shows that it was not touched.
    ASSERT_EQ(again->load(kUrl), kUrl);
    EXPECT_EQ(
        again->select(kUrl, "SELECT name FROM sqlite_master WHERE name = '_sorvel_migrations'",
                      json::array()),
        json::array());
  }
}
// The first plugin registers three migrations, so the file records versions 1 to 3. The next run
// knows four and must add only version 4: running migration 3 again would fail, because its
// `budgets` table already exists.
TEST(Migrations, OnlyPendingOnesRun) {
  TempDir dir;
  auto migrations = schemaMigrations();
  {
    SqlPlugin early(dir.path);
    early.registerMigrations(kUrl, {migrations[0], migrations[1], migrations[2]});
    ASSERT_EQ(early.load(kUrl), kUrl);
    EXPECT_EQ(early.select(kUrl, "SELECT COUNT(*) AS n FROM _sorvel_migrations", json::array()),
              json::parse(R"([{"n":3}])"));
  }
  auto run = newRun(dir.path);
  ASSERT_EQ(run->load(kUrl), kUrl);
  EXPECT_EQ(run->select(kUrl, "SELECT version FROM _sorvel_migrations ORDER BY version", {}),
            json::parse(R"([{"version":1},{"version":2},{"version":3},{"version":4}])"));
  EXPECT_EQ(run->select(kUrl, kTableCount, json::array())[0]["n"], 22);
}

// Each case spoils the file, expects two refusals in a row, repairs the file and then loads with
// the very same plugin. A refused load must therefore not be remembered as done, nor leave the
// plugin unusable.
TEST(Migrations, RefusalsAndRetryInTheSameRun) {
  struct Case {
    const char* name;
    bool migrateFirst;  // an earlier run applied all four
    std::string damage;
    std::string text;
    // Left empty for the checksum case, whose repair needs the real checksum and is put together
    // in the loop.
    std::string fix;
  };
  const Case cases[] = {
      {"changed checksum", true,
       "UPDATE _sorvel_migrations SET checksum = zeroblob(48) WHERE version = 3",
       "migration 3 was previously applied but has been modified", ""},
      {"unknown version", true,
       "INSERT INTO _sorvel_migrations (version, description, success, checksum, execution_time) "
       "VALUES (5, 'later', TRUE, zeroblob(48), 1)",
       "migration 5 was previously applied but is missing in the resolved migrations",
       "DELETE FROM _sorvel_migrations WHERE version = 5"},
      {"partially applied", true, "UPDATE _sorvel_migrations SET success = FALSE WHERE version = 2",
       "migration 2 is partially applied; fix and remove row from `_sorvel_migrations` table",
       "UPDATE _sorvel_migrations SET success = TRUE WHERE version = 2"},
      {"table already there", false, "CREATE TABLE budgets (x)",
       "while executing migration 3: error returned from database: (code: 1) table `budgets` "
       "already exists",
       "DROP TABLE budgets"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path / "sorvel.db";
    if (c.migrateFirst) {
      // The plugin is a temporary that is destroyed at the end of this statement, before the
      // damage is done to the file.
      ASSERT_EQ(newRun(dir.path)->load(kUrl), kUrl);
    }
    // When no earlier run took place, sqlite3_open creates the file here, and the plugin then
    // meets a database that has a `budgets` table but no ledger.
    rawExec(file, c.damage);
    std::string restore = c.fix;
    if (restore.empty()) {
      // Put back the real checksum of migration 3.
      std::string h = hex(sql::migrationChecksum(schemaMigrations()[2].sql));
      // The x prefix makes this a blob literal; plain quotes would store 96 characters of text
      // instead of 48 bytes.
      restore = "UPDATE _sorvel_migrations SET checksum = x'" + h + "' WHERE version = 3";
    }

    auto run = newRun(dir.path);
    EXPECT_EQ(loadError(*run), c.text);
    // A refused load must leave no connection behind, and queries must fail as if the database had
    // never been loaded.
    EXPECT_EQ(run->openConnections(kUrl), 0u);
    EXPECT_THROW(run->select(kUrl, "SELECT 1", json::array()), CommandError);
    if (!c.migrateFirst) {
      // The failing migration left nothing, the later one was not tried, earlier ones stay.
      rawExec(file,
              "CREATE TABLE probe AS SELECT (SELECT group_concat(version) FROM "
              "_sorvel_migrations) AS v, (SELECT COUNT(*) FROM sqlite_master WHERE name = "
              "'app_settings') AS app");
      // The probe is read through SQLite directly, since the plugin has no open pool to ask.
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db, "SELECT v, app FROM probe", -1, &s, nullptr);
      ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
      // Versions 1 and 2 were committed before migration 3 met the existing table, and
      // `app_settings`, which would come from migration 4, is absent. The text pointer is valid
      // only until the statement is finalized.
      EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "1,2");
      EXPECT_EQ(sqlite3_column_int(s, 1), 0);
      // Finalize has to come first, because sqlite3_close refuses to close a connection that still
      // has a statement.
      sqlite3_finalize(s);
      sqlite3_close(db);
      // Without this the final table count would be 23 instead of 22.
      restore += "; DROP TABLE probe";
    }
    // Still refused while the cause stays.
    EXPECT_EQ(loadError(*run), c.text);
    rawExec(file, restore);
    ASSERT_EQ(run->load(kUrl), kUrl);
    EXPECT_EQ(run->select(kUrl, "SELECT COUNT(*) AS n FROM _sorvel_migrations WHERE success",
                          json::array())[0]["n"],
              4);
    EXPECT_EQ(run->select(kUrl, kTableCount, json::array())[0]["n"], 22);
  }
}

// The first load has nothing to apply and opens a pool. Once a failing migration is registered,
// the second load must also give up that pool, or the select would still work on a database whose
// migrations failed.
TEST(Migrations, AFailedLoadDropsThePoolKeptEarlier) {
  TempDir dir;
  SqlPlugin plugin(dir.path);
  ASSERT_EQ(plugin.load(kUrl), kUrl);  // no migrations registered yet
  plugin.registerMigrations(kUrl, {Migration{1, "broken", "CREATE TABLE (", "up"}});
  EXPECT_THAT(loadError(plugin), HasSubstr("while executing migration 1: error returned from "
                                           "database: (code: 1)"));
  EXPECT_THROW(plugin.select(kUrl, "SELECT 1", json::array()), CommandError);
}

// Goes through the plugin rather than raw SQLite on purpose of the foreign keys: SQLite by default
// enforces them only on connections that switch them on, so the refusals below cover the plugin's
// connections as well as the schema.
TEST(Schema, ConstraintsHold) {
  TempDir dir;
  auto run = newRun(dir.path);
  ASSERT_EQ(run->load(kUrl), kUrl);
  auto exec = [&](const std::string& q, json values) { return run->execute(kUrl, q, values); };
  // Returns the refusal text, or "(accepted)" so that a missing constraint shows up as a failed
  // match instead of passing unnoticed.
  auto refusal = [&](const std::string& q, json values) -> std::string {
    try {
      exec(q, values);
    } catch (const CommandError& e) {
      return e.what();
    }
    return "(accepted)";
  };
  const std::string school =
      "INSERT INTO schools (id, name, level, address, student_count, contact_person_name, "
      "contact_phone, created_at, updated_at, npsn) VALUES ($1, 'S', 'SD', 'A', 10, 'P', '1', 0, "
      "0, "
      "$2)";
  // Two plain strings in braces become the JSON array ["s1","123"], bound to $1 and $2. The first
  // element of the reply is the number of rows changed.
  EXPECT_EQ(exec(school, {"s1", "123"})[0], 1);
  // The code 2067 is SQLite's extended code for a unique violation: 19, the general constraint
  // error, plus 8 times 256.
  EXPECT_THAT(refusal(school, {"s2", "123"}),
              HasSubstr("(code: 2067) UNIQUE constraint failed: schools.npsn"));
  // SQLite treats nulls as distinct in a unique index, so schools without an npsn do not collide
  // with one another.
  EXPECT_EQ(exec(school, {"s3", nullptr})[0], 1);
  EXPECT_EQ(exec(school, {"s4", nullptr})[0], 1);

  exec(
      "INSERT INTO recipes (id, name, category, base_serving_size, created_at, updated_at) "
      "VALUES ('r1', 'Nasi', 'MAIN', 10, 0, 0)",
      json::array());
  exec(
      "INSERT INTO daily_menus (id, date, recipe_id, planned_portions, created_at, updated_at) "
      "VALUES ('m1', 0, 'r1', 5, 0, 0)",
      json::array());
  // The menu m1 still refers to r1, so the parent row cannot go; the next check covers the other
  // side, a child naming a parent that does not exist.
  EXPECT_THAT(refusal("DELETE FROM recipes WHERE id = $1", {"r1"}),
              HasSubstr("FOREIGN KEY constraint failed"));
  EXPECT_THAT(refusal("INSERT INTO daily_menus (id, date, recipe_id, planned_portions, created_at, "
                      "updated_at) VALUES ('m2', 0, 'nope', 5, 0, 0)",
                      json::array()),
              HasSubstr("FOREIGN KEY constraint failed"));

  const std::string budget =
      "INSERT INTO budgets (id, category, fiscal_month, limit_amount, created_at, updated_at) "
      "VALUES ($1, 'PEMBELIAN_BAHAN', '2026-05', 1000, 0, 0)";
  EXPECT_EQ(exec(budget, {"b1"})[0], 1);
  // The ids differ, so the refusal can come only from the pair of category and month.
  EXPECT_THAT(refusal(budget, {"b2"}),
              HasSubstr("UNIQUE constraint failed: budgets.category, budgets.fiscal_month"));
  EXPECT_EQ(run->select(kUrl, "SELECT COUNT(*) AS n FROM budgets", json::array())[0]["n"], 1);
}
