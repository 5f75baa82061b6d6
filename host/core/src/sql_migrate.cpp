/*
 * Brings a database up to the registered migrations and records each one in a ledger table. The
 * ledger is checked first: a row marked as failed, or a version that is no longer registered,
 * stops everything before a script runs. Then the migrations are walked in ascending version
 * order, comparing the checksum of those already applied and running the others. Problems are
 * thrown as CommandError, and migrations committed before the failure stay in place.
 */
#include "sorvel/sql_migrate.hpp"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "sorvel/router.hpp"
#include "sorvel/sql_statement.hpp"

namespace sorvel::sql {

namespace {

// A one-off statement, finalized on scope exit.
class Stmt {
 public:
  Stmt(sqlite3* db, const std::string& sql) : db_(db) {
    // On failure the message is read before `sqlite3_finalize`, which may change the connection's
    // error state. The finalize is needed here because a destructor does not run for an object
    // whose constructor throws.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) {
      std::string text = databaseError(db);
      sqlite3_finalize(s_);
      throw CommandError(text);
    }
  }
  ~Stmt() { sqlite3_finalize(s_); }
  // A copy would finalize the same statement twice.
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  sqlite3_stmt* get() const { return s_; }
  // SQLITE_ROW or SQLITE_DONE; anything else refused.
  int step() {
    int rc = sqlite3_step(s_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw CommandError(databaseError(db_));
    return rc;
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
};

void exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw CommandError(databaseError(db));
}

}  // namespace

// Hashes the exact bytes of the script, so a changed space or comment also counts as a
// modification. The result must fill the whole Checksum array.
Checksum migrationChecksum(std::string_view sql) {
  Checksum out{};
  unsigned int len = 0;
  if (EVP_Digest(sql.data(), sql.size(), out.data(), &len, EVP_sha384(), nullptr) != 1 ||
      len != out.size())
    throw CommandError("could not compute a SHA-384 checksum");
  return out;
}

void applyMigrations(Connection& conn, const std::vector<Migration>& registered) {
  sqlite3* db = conn.handle();
  const std::string table(kLedgerTable);
  std::vector<const Migration*> migrations;
  for (const auto& m : registered) migrations.push_back(&m);
  // Sorts pointers, leaving the caller's list as it is. Versions are meant to be unique: if two
  // new migrations share one, the second fails at its ledger insert at the latest, because
  // `version` is the primary key.
  std::stable_sort(migrations.begin(), migrations.end(),
                   [](const Migration* a, const Migration* b) { return a->version < b->version; });

  exec(db, "CREATE TABLE IF NOT EXISTS " + table +
               " (\n"
               "    version BIGINT PRIMARY KEY,\n"
               "    description TEXT NOT NULL,\n"
               "    installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
               "    success BOOLEAN NOT NULL,\n"
               "    checksum BLOB NOT NULL,\n"
               "    execution_time BIGINT NOT NULL\n"
               ");");

  {
    // The code below inserts only TRUE, so a false row was written by something else. The braces
    // finalize the statement before scripts run, leaving no open read behind.
    Stmt dirty(db,
               "SELECT version FROM " + table + " WHERE success = false ORDER BY version LIMIT 1");
    if (dirty.step() == SQLITE_ROW)
      throw CommandError("migration " + std::to_string(sqlite3_column_int64(dirty.get(), 0)) +
                         " is partially applied; fix and remove row from `" + table + "` table");
  }

  std::map<std::int64_t, std::string> applied;  // version -> checksum bytes
  {
    Stmt rows(db, "SELECT version, checksum FROM " + table + " ORDER BY version");
    while (rows.step() == SQLITE_ROW) {
      // The bytes are copied because SQLite's pointer is valid only until the next step. An empty
      // blob comes back as null, hence the "" substitute.
      const auto* blob = static_cast<const char*>(sqlite3_column_blob(rows.get(), 1));
      const int n = sqlite3_column_bytes(rows.get(), 1);
      applied.emplace(sqlite3_column_int64(rows.get(), 0),
                      std::string(blob ? blob : "", static_cast<std::size_t>(n)));
    }
  }

  // This is met when an older program opens a database that a newer one has already migrated.
  for (const auto& [version, sum] : applied) {
    const bool known = std::any_of(migrations.begin(), migrations.end(),
                                   [v = version](const Migration* m) { return m->version == v; });
    if (!known)
      throw CommandError("migration " + std::to_string(version) +
                         " was previously applied but is missing in the resolved migrations");
  }

  for (const Migration* m : migrations) {
    const Checksum sum = migrationChecksum(m->sql);
    auto found = applied.find(m->version);
    if (found != applied.end()) {
      // The size is compared first, since a ledger row may hold a blob of another length and
      // `memcmp` would read past it.
      if (found->second.size() != sum.size() ||
          std::memcmp(found->second.data(), sum.data(), sum.size()) != 0)
        throw CommandError("migration " + std::to_string(m->version) +
                           " was previously applied but has been modified");
      continue;
    }

    const auto start = std::chrono::steady_clock::now();
    {
      // The script and its ledger row share one transaction, so a script is not committed without
      // its record.
      Transaction tx(db);
      // `sqlite3_exec` needs a terminating NUL, which the copy supplies, and runs all the
      // statements in the script.
      const std::string script(m->sql);
      if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw CommandError("while executing migration " + std::to_string(m->version) + ": " +
                           databaseError(db));
      // The duration is unknown until the commit is done, so -1 stands in for it. If the program
      // stops before the update below, -1 remains and the migration still counts as applied.
      Stmt insert(db, "INSERT INTO " + table +
                          " (version, description, success, checksum, execution_time)"
                          " VALUES (?1, ?2, TRUE, ?3, -1)");
      sqlite3_bind_int64(insert.get(), 1, m->version);
      // SQLITE_STATIC makes SQLite use the buffer without copying; the description and `sum` both
      // outlive the statement.
      sqlite3_bind_text64(insert.get(), 2, m->description.data(), m->description.size(),
                          SQLITE_STATIC, SQLITE_UTF8);
      sqlite3_bind_blob64(insert.get(), 3, sum.data(), sum.size(), SQLITE_STATIC);
      insert.step();
      tx.commit();
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    // Runs after the transaction has ended, so the recorded nanoseconds include the commit.
    Stmt update(db, "UPDATE " + table + " SET execution_time = ?1 WHERE version = ?2");
    sqlite3_bind_int64(update.get(), 1, static_cast<sqlite3_int64>(elapsed));
    sqlite3_bind_int64(update.get(), 2, m->version);
    update.step();
  }
}

}  // namespace sorvel::sql
