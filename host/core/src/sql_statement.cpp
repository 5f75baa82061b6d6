/*
 * Runs SQL text with JSON arguments on one Connection and returns the outcome as JSON.
 * executeQuery runs one or several statements and answers with the changed rows and the last
 * insert rowid, while selectQueryText runs a single statement and writes its rows straight into
 * JSON text, which selectQuery parses. Both look in the connection's cache first; on a miss they
 * prepare and run the statements and cache them only after success, with Fresh finalizing them
 * otherwise. Guarded keeps the authorizer strict meanwhile, and Transaction lifts it only for its
 * own commands.
 */
#include "sorvel/sql_statement.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "sorvel/json_text.hpp"
#include "sorvel/router.hpp"

namespace sorvel::sql {

namespace {

// Clears bindings after use so a cached statement never keeps pointers into a reply's args.
struct StmtUse {
  sqlite3_stmt* s;
  ~StmtUse() {
    // The reset also ends a statement that stopped halfway, so it does not stand in the way of the
    // COMMIT or ROLLBACK that follows.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

// Finalizes freshly prepared statements unless they were handed to the cache.
struct Fresh {
  std::vector<sqlite3_stmt*> stmts;
  ~Fresh() {
    for (auto* s : stmts) sqlite3_finalize(s);
  }
  // Leaves stmts empty, so the destructor has nothing to finalize and the caller becomes the
  // owner.
  std::vector<sqlite3_stmt*> release() { return std::exchange(stmts, {}); }
};

// The page's statements run guarded for as long as this lives.
struct Guarded {
  Connection& conn;
  explicit Guarded(Connection& c) : conn(c) {
    conn.setGuarded(true);
    // Drops a reason left by an earlier statement, so failure cannot report it for this one.
    conn.takeRefusal();
  }
  ~Guarded() { conn.setGuarded(false); }
};

// The refusal of the statement that just failed: the guard's reason, else SQLite's error.
CommandError failure(Connection& conn) {
  std::string reason = conn.takeRefusal();
  return CommandError(reason.empty() ? databaseError(conn.handle()) : reason);
}

// Prepares the next statement at *p (advancing *p past it); nullptr when none is left.
sqlite3_stmt* prepareNext(Connection& conn, const char*& p, const char* end) {
  sqlite3* db = conn.handle();
  while (p < end) {
    sqlite3_stmt* s = nullptr;
    const char* tail = nullptr;
    // The cast to int relies on checkLength having run first. PERSISTENT tells SQLite that the
    // statement will be kept for long, as it is in the cache.
    int rc =
        sqlite3_prepare_v3(db, p, static_cast<int>(end - p), SQLITE_PREPARE_PERSISTENT, &s, &tail);
    if (rc != SQLITE_OK) throw failure(conn);
    // Without progress in the text the loop would never end, so the rest is skipped.
    if (tail == nullptr || tail <= p) tail = end;
    p = tail;
    // Blank text or a lone comment compiles to no statement without an error; the loop then goes
    // on with what follows.
    if (s) return s;
  }
  return nullptr;
}

void checkLength(const std::string& query) {
  if (query.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw CommandError("query text too long");
}

// 0 when `digits` is not a plain decimal number of at least one digit.
std::size_t parseNumber(const char* digits) {
  if (*digits == '\0') return 0;
  std::size_t n = 0;
  for (const char* d = digits; *d; ++d) {
    if (*d < '0' || *d > '9') return 0;
    // Further digits are ignored once n is large enough that n * 10 could overflow. The result
    // stays far beyond the number of arguments, so bindValues binds NULL.
    if (n < std::numeric_limits<std::size_t>::max() / 16)
      n = n * 10 + static_cast<unsigned>(*d - '0');
  }
  return n;
}

// A missing argument binds as NULL. Numbers go in as doubles, integers too, which is exact up to
// 2^53; a column of INTEGER affinity stores 5.0 as 5. Booleans, arrays and objects are bound as
// their JSON text.
void bindOne(sqlite3_stmt* stmt, int index, const json* v) {
  int rc;
  if (v == nullptr || v->is_null()) {
    rc = sqlite3_bind_null(stmt, index);
  } else if (v->is_string()) {
    const auto& s = v->get_ref<const json::string_t&>();
    // STATIC makes SQLite keep the pointer without copying, so the JSON value must stay unchanged
    // until StmtUse clears the bindings.
    rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
  } else if (v->is_number()) {
    rc = sqlite3_bind_double(stmt, index, v->get<double>());
  } else {
    std::string text = dumpJson(*v);
    // TRANSIENT makes SQLite copy the text, because the local string ends with this block.
    rc = sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  if (rc != SQLITE_OK) throw CommandError(databaseError(sqlite3_db_handle(stmt)));
}

// Steps a statement to its end, discarding rows; its own row changes.
std::int64_t runToEnd(Connection& conn, sqlite3_stmt* s, const json& values) {
  sqlite3* db = conn.handle();
  StmtUse use{s};
  bindValues(s, values);
  // After an INSERT of 3 rows, a CREATE TABLE leaves the total unchanged and so counts 0, not 3
  // again. Rows changed by triggers raise the total but are not in the count returned.
  const auto before = sqlite3_total_changes64(db);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) throw failure(conn);
  // sqlite3_changes keeps the last DML count across DDL, so count only statements that wrote.
  return sqlite3_total_changes64(db) != before ? sqlite3_changes64(db) : 0;
}

}  // namespace

// Tells whether anything but blanks, semicolons and comments is left: "; -- done" gives false, ";
// SELECT 1" gives true.
bool hasMoreSql(const char* p, const char* end) {
  while (p < end) {
    const char c = *p;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == ';') {
      ++p;
    } else if (c == '-' && p + 1 < end && p[1] == '-') {
      while (p < end && *p != '\n') ++p;
    } else if (c == '/' && p + 1 < end && p[1] == '*') {
      p += 2;
      while (p + 1 < end && !(p[0] == '*' && p[1] == '/')) ++p;
      // A comment that is never closed reaches to the end of the text.
      p = p + 1 < end ? p + 2 : end;
    } else {
      return true;
    }
  }
  return false;
}

// A bare ? has no name and takes the argument at its own index, while $n takes the nth argument
// wherever it stands. In "a = $2 AND b = $1" SQLite gives $2 index 1, so the values [10, 20] bind
// 20 to index 1 and 10 to index 2. Missing arguments become NULL and extra ones are ignored.
void bindValues(sqlite3_stmt* stmt, const json& values) {
  const int count = sqlite3_bind_parameter_count(stmt);
  const std::size_t size = values.is_array() ? values.size() : 0;
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt, i);
    std::size_t position = static_cast<std::size_t>(i);
    if (name != nullptr) {
      position = (name[0] == '$' || name[0] == '?') ? parseNumber(name + 1) : 0;
      if (position == 0)
        throw CommandError(std::string("invalid query parameter `") + name +
                           "`: only numbered parameters ($1, $2, ... or ?) are supported");
    }
    bindOne(stmt, i, position <= size ? &values[position - 1] : nullptr);
  }
}

Transaction::Transaction(sqlite3* db, Connection* conn) : db_(db), conn_(conn) {
  // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
  // not in the middle of the statements.
  if (exec("BEGIN IMMEDIATE") != SQLITE_OK) throw CommandError(databaseError(db_));
}

Transaction::~Transaction() {
  // Some errors make SQLite roll back by itself; autocommit is then on again and a second ROLLBACK
  // would fail. After a failed COMMIT done_ is still false, so the transaction is undone here.
  if (!done_ && !sqlite3_get_autocommit(db_)) exec("ROLLBACK");
}

void Transaction::commit() {
  if (exec("COMMIT") != SQLITE_OK) throw CommandError(databaseError(db_));
  done_ = true;
}

int Transaction::exec(const char* sql) {
  const bool guarded = conn_ && conn_->guarded();
  // The authorizer would refuse these commands while guarded, so the guard is lifted for this one
  // call and then restored.
  if (guarded) conn_->setGuarded(false);
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (guarded) conn_->setGuarded(true);
  return rc;
}

json executeQuery(Connection& conn, const std::string& query, const json& values) {
  checkLength(query);
  sqlite3* db = conn.handle();
  Guarded guard(conn);
  std::int64_t rows = 0;
  if (const auto* cached = conn.cache().find(query)) {
    if (cached->size() == 1) {
      rows = runToEnd(conn, cached->front(), values);
    } else {
      Transaction tx(db, &conn);
      for (auto* s : *cached) rows += runToEnd(conn, s, values);
      tx.commit();
    }
  } else {
    const char* p = query.data();
    const char* end = p + query.size();
    // Declared before the Transaction, so after an error the rollback comes first and the
    // statements are finalized after it.
    Fresh fresh;
    if (sqlite3_stmt* first = prepareNext(conn, p, end)) {
      fresh.stmts.push_back(first);
      if (!hasMoreSql(p, end)) {
        rows = runToEnd(conn, first, values);
      } else {
        // Later statements may depend on earlier ones (a table made first), so each is
        // prepared only after the one before it has run.
        Transaction tx(db, &conn);
        rows += runToEnd(conn, first, values);
        while (sqlite3_stmt* next = prepareNext(conn, p, end)) {
          fresh.stmts.push_back(next);
          rows += runToEnd(conn, next, values);
        }
        tx.commit();
      }
      // The cache may finalize the statements at once, so they must not be used after this line. A
      // text without any statement is not cached and reports 0 rows.
      conn.cache().insert(query, fresh.release());
    }
  }
  // The rowid belongs to the connection: after a call that inserts nothing, it is still the one
  // from an earlier insert.
  return json::array({rows, static_cast<std::int64_t>(sqlite3_last_insert_rowid(db))});
}

namespace {

// The key of every column as JSON text with its colon, in the object's order: by name, a
// repeated name keeping the later column, as assigning the row's fields in order would.
std::vector<std::pair<std::string, int>> rowKeys(sqlite3_stmt* s) {
  const int columns = sqlite3_column_count(s);
  std::vector<std::pair<std::string, int>> keys;
  keys.reserve(static_cast<std::size_t>(columns));
  for (int i = 0; i < columns; ++i) {
    const char* name = sqlite3_column_name(s, i);
    keys.emplace_back(name ? name : "", i);
  }
  // The stable sort leaves columns of the same name in column order, so the later one wins below:
  // "SELECT 1 AS x, 2 AS x" keeps x with index 1.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<std::string, int>> unique;
  unique.reserve(keys.size());
  for (auto& k : keys) {
    if (!unique.empty() && unique.back().first == k.first)
      unique.back().second = k.second;
    else
      unique.push_back(std::move(k));
  }
  // Each key carries the punctuation before it: columns b and a become {"a": with index 1 and
  // ,"b": with index 0, so a row needs only keys, values and a closing brace.
  bool first = true;
  for (auto& [name, index] : unique) {
    std::string key = first ? "{" : ",";
    first = false;
    appendJsonString(key, name);
    key.push_back(':');
    name = std::move(key);
  }
  return unique;
}

void appendColumn(std::string& out, sqlite3_stmt* s, int column) {
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
      appendJsonInteger(out, sqlite3_column_int64(s, column));
      return;
    case SQLITE_FLOAT:
      appendJsonDouble(out, sqlite3_column_double(s, column));
      return;
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
      // Asked for after sqlite3_column_text, which may convert the value and so change its length
      // in bytes.
      const int n = sqlite3_column_bytes(s, column);
      appendJsonString(out,
                       std::string_view(text ? text : "", text ? static_cast<std::size_t>(n) : 0));
      return;
    }
    case SQLITE_BLOB: {
      // An array of byte values.
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(s, column));
      // An empty blob may come with a null pointer, but n is then 0 and nothing is read; the
      // result is [].
      const int n = sqlite3_column_bytes(s, column);
      out.push_back('[');
      for (int i = 0; i < n; ++i) {
        if (i) out.push_back(',');
        appendJsonInteger(out, bytes[i]);
      }
      out.push_back(']');
      return;
    }
    default:
      out.append("null");
  }
}

}  // namespace

std::string selectQueryText(Connection& conn, const std::string& query, const json& values) {
  checkLength(query);
  Guarded guard(conn);
  sqlite3_stmt* s = nullptr;
  Fresh fresh;
  if (const auto* cached = conn.cache().find(query)) {
    // A text of several statements can be in the cache because executeQuery shares it.
    if (cached->size() != 1)
      throw CommandError("select takes a single statement; run several with execute");
    s = cached->front();
  } else {
    const char* p = query.data();
    const char* end = p + query.size();
    s = prepareNext(conn, p, end);
    if (s == nullptr) return "[]";
    fresh.stmts.push_back(s);
    if (hasMoreSql(p, end))
      throw CommandError("select takes a single statement; run several with execute");
  }

  // Rows go straight from the statement to the reply's text, each value written once.
  std::string out = "[";
  {
    StmtUse use{s};
    bindValues(s, values);
    const auto keys = rowKeys(s);
    int rc;
    bool first = true;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      if (!first) out.push_back(',');
      first = false;
      // The opening brace normally comes with the first key, so a row without columns needs its
      // own.
      if (keys.empty()) out.push_back('{');
      for (const auto& [key, index] : keys) {
        out.append(key);
        appendColumn(out, s, index);
      }
      out.push_back('}');
    }
    if (rc != SQLITE_DONE) throw failure(conn);
  }
  out.push_back(']');
  // Comes after the block above, so StmtUse has already reset the statement when the cache takes
  // it and perhaps finalizes it. On a cache hit fresh is empty and nothing is inserted.
  if (!fresh.stmts.empty()) conn.cache().insert(query, fresh.release());
  return out;
}

json selectQuery(Connection& conn, const std::string& query, const json& values) {
  return json::parse(selectQueryText(conn, query, values));
}

}  // namespace sorvel::sql
