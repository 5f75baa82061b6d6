#pragma once
#include <string>
#include <string_view>

#include "sorvel/json.hpp"
#include "sorvel/sql_pool.hpp"

namespace sorvel::sql {

// Binds `values` by parameter number: "$N" and "?N" take values[N-1], a bare "?" its
// position; a missing value is NULL. Any other parameter name is refused (CommandError).
void bindValues(sqlite3_stmt* stmt, const json& values);

// Runs every statement of `query`; several statements run in one transaction.
// Replies [rowsAffected, lastInsertId].
json executeQuery(Connection& conn, const std::string& query, const json& values);

// Runs a single-statement query and replies its rows as a JSON text: an array of objects
// keyed by column name, each value by its storage class (INTEGER, REAL, TEXT, NULL; a BLOB
// as an array of byte values; a REAL that is not finite as null).
std::string selectQueryText(Connection& conn, const std::string& query, const json& values);
// The same rows as values, for the host's own small reads.
json selectQuery(Connection& conn, const std::string& query, const json& values);

// True when [p, end) holds more than blanks, comments and semicolons.
bool hasMoreSql(const char* p, const char* end);

// BEGIN IMMEDIATE … COMMIT; rolled back unless committed. Given the connection, its own
// statements pass the connection's guard.
class Transaction {
 public:
  explicit Transaction(sqlite3* db, Connection* conn = nullptr);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  int exec(const char* sql);

  sqlite3* db_;
  Connection* conn_;
  bool done_ = false;
};

}  // namespace sorvel::sql
