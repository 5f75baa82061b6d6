// The select reply is written straight from the rows to JSON text. The page reads that text,
// so it must stay byte for byte what the earlier encoder sent: a tree of values per row,
// serialised by the JSON library. That encoder is kept here as the reference.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "sorvel/json_text.hpp"
#include "sorvel/router.hpp"
#include "sorvel/sql_plugin.hpp"
#include "sql_test_support.hpp"

using namespace sorvel;

namespace {

// ---- the earlier encoder ----

json referenceColumn(sqlite3_stmt* stmt, int column) {
  // The storage class is asked for before a value is fetched, because SQLite's accessors may
  // convert the value and leave the reported type undefined.
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return json(static_cast<std::int64_t>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(stmt, column);
      // JSON has no spelling for infinity, so 9e999 comes out as null here.
      return std::isfinite(d) ? json(d) : json(nullptr);
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      // The length is asked for after the text, so it counts UTF-8 bytes. Passing it on keeps
      // embedded zero bytes: x'610062' cast to text stays three bytes long rather than ending
      // after "a".
      const int n = sqlite3_column_bytes(stmt, column);
      return json(json::string_t(text ? text : "", static_cast<std::size_t>(n)));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, column));
      const int n = sqlite3_column_bytes(stmt, column);
      json out(json::value_t::array);
      // x'00ff10' becomes [0,255,16]. A blob of length zero has a null pointer in SQLite, but the
      // loop then never reads it and the result is an empty array.
      for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint64_t>(bytes[i]));
      return out;
    }
    default:
      return json(nullptr);
  }
}

// The reply envelope of a select as the earlier encoder wrote it; the query runs on its own
// connection to the same file, with the values bound in order.
std::string referenceEnvelope(const std::filesystem::path& file, const std::string& query,
                              const json& values) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, query.c_str(), -1, &s, nullptr), SQLITE_OK) << query;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const json& v = values[i];
    // SQLite counts parameters from 1, the JSON array from 0.
    const int at = static_cast<int>(i + 1);
    if (v.is_null()) {
      sqlite3_bind_null(s, at);
    } else if (v.is_string()) {
      const auto& t = v.get_ref<const std::string&>();
      sqlite3_bind_text64(s, at, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (v.is_number()) {
      // Integers are bound as doubles too, so the 7 in the bound values case reaches the query as
      // the real 7.0.
      sqlite3_bind_double(s, at, v.get<double>());
    } else {
      // Any other kind is bound as its JSON text, so true arrives as the string "true".
      // SQLITE_TRANSIENT makes SQLite copy the text before the temporary string is gone.
      sqlite3_bind_text(s, at, dumpJson(v).c_str(), -1, SQLITE_TRANSIENT);
    }
  }
  json rows(json::value_t::array);
  const int columns = sqlite3_column_count(s);
  while (sqlite3_step(s) == SQLITE_ROW) {
    json row(json::value_t::object);
    for (int i = 0; i < columns; ++i) {
      const char* name = sqlite3_column_name(s, i);
      // Assignment by name lets a later column overwrite an earlier one of the same name: 2 AS a
      // followed by 4 AS a leaves a = 4.
      row[name ? name : ""] = referenceColumn(s, i);
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return "{\"ok\":true,\"value\":" + dumpJson(rows) + "}";
}

// Each test gets its own folder and database file, loaded through the router just as a page's
// command would be. The folder is declared first, so it is destroyed last, after the plugin that
// was given its path.
class SqlReplyTest : public ::testing::Test {
 protected:
  sorvel::testing::TempDir dir{"sorvel-reply-"};
  SqlPlugin sql{dir.path};
  Router router{Acl({"plugin:sql|load", "plugin:sql|execute", "plugin:sql|select"}), 2};
  const std::string url = "sqlite:reply.db";

  void SetUp() override {
    sql.install(router);
    ASSERT_TRUE(call("plugin:sql|load", {{"db", url}}).ok);
  }
  void TearDown() override {
    // The router is shut down before the connections are closed, so that closing comes after the
    // end of command handling.
    router.shutdown();
    sql.closeAll();
  }
  Reply call(const std::string& cmd, json args) {
    Invocation inv;
    inv.command = cmd;
    inv.args = std::move(args);
    return router.call(std::move(inv));
  }
  void exec(const std::string& query, json values = json::array()) {
    Reply r = call("plugin:sql|execute", {{"db", url}, {"query", query}, {"values", values}});
    // A failed ASSERT leaves just this helper; the calling test goes on and is still marked as
    // failed.
    ASSERT_TRUE(r.ok) << query << ": " << r.error;
  }
  std::string selectEnvelope(const std::string& query, json values = json::array()) {
    Reply r = call("plugin:sql|select", {{"db", url}, {"query", query}, {"values", values}});
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    EXPECT_TRUE(r.ok) << query << ": " << r.error;
    // As the request path sends it: the envelope written around the reply's own text.
    const std::string copied = r.envelope();
    // The copy above has to be taken first, since this call may consume the reply. Both forms must
    // give the same text.
    std::string moved = std::move(r).envelope();
    EXPECT_EQ(moved, copied);
    return moved;
  }
};

// Runs each query through the plugin and through the reference encoder on the same file. Table t
// stays empty, so it serves for the empty result and for aggregates over no rows, where COUNT
// gives 0 and SUM gives null.
TEST_F(SqlReplyTest, EachValueIsWrittenAsTheEarlierEncoderWroteIt) {
  exec("CREATE TABLE t (a INTEGER)");
  struct Case {
    const char* what;
    std::string query;
    json values = json::array();
  };
  // The smallest integer is written as a subtraction because SQLite reads the literal
  // 9223372036854775808 as a real, which the reals case uses on purpose as its last column. The
  // broken texts cover a byte that can never occur (ff), cut-off sequences (e282, e0a0), an
  // overlong form (c0af), a surrogate (eda080) and a code point above U+10FFFF (f4908080).
  const std::vector<Case> cases = {
      {"integers to the 64-bit extremes",
       "SELECT 0 AS z, -1 AS n, 42 AS p, 9223372036854775807 AS max, "
       "(-9223372036854775807 - 1) AS min, 4294967296 AS big"},
      {"reals in every form the writer has",
       "SELECT 0.0 AS a, -0.0 AS b, 0.1 AS c, 1.5 AS d, 100.0 AS e, 1e16 AS f, 1e-5 AS g, "
       "123456789012345.0 AS h, 1.7976931348623157e308 AS i, 4.9e-324 AS j, -2.5e-7 AS k, "
       "13500.0 * 25 AS l, 1.0 / 3 AS m, 9223372036854775808 AS n"},
      {"numbers that are not finite become null", "SELECT 9e999 AS inf, -9e999 AS ninf"},
      {"text with unicode, quotes, backslashes and control characters",
       "SELECT 'Bayam ''segar'' \"A\" \\ / é ü 漢字 😀' AS t, char(1, 8, 9, 10, 12, 13, 31, 127) "
       "AS c, char(8232, 8233, 65279) AS sep, '' AS e, CAST(x'610062' AS TEXT) AS nul"},
      {"text that is not UTF-8 is replaced",
       "SELECT CAST(x'ff61' AS TEXT) AS a, CAST(x'e282' AS TEXT) AS b, CAST(x'c0af' AS TEXT) AS "
       "c, CAST(x'eda080' AS TEXT) AS d, CAST(x'f4908080' AS TEXT) AS e, CAST(x'c3a9ff0a22' AS "
       "TEXT) AS f, CAST(x'f09f9880e0a080' AS TEXT) AS ok, CAST(x'e0a0' AS TEXT) AS g"},
      {"blobs as arrays of byte values", "SELECT x'' AS e, x'00ff10' AS b, zeroblob(3) AS z"},
      {"nulls", "SELECT NULL AS n, NULL AS m"},
      {"keys in name order, a repeated name keeping the later column",
       "SELECT 1 AS b, 2 AS a, 3 AS \"B\", 4 AS a, 5 AS \"na\"\"me\", 6 AS \"ü\", 7 AS \"\""},
      {"bound values", "SELECT $1 AS a, $2 AS b, $3 AS c, $4 AS d, $5 AS e",
       json::array({1.5, "x\n\"y\"", nullptr, true, 7})},
      {"an empty result", "SELECT * FROM t WHERE a > 0"},
      {"an expression's own name", "SELECT COUNT(*), SUM(a), 'x' || 'y' FROM t"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(selectEnvelope(c.query, c.values),
              referenceEnvelope(dir.path / "reply.db", c.query, c.values))
        << c.what;
  }
}

// A year of rows with every storage class, values drawn at random (reals from random bit
// patterns, texts from random bytes that are sometimes not UTF-8), read in one select.
TEST_F(SqlReplyTest, ALargeReadIsTheEarlierEncodingByteForByte) {
  exec(
      "CREATE TABLE lots (id TEXT PRIMARY KEY, n INTEGER, r REAL, t TEXT, b BLOB, maybe, "
      "received_at INTEGER, note TEXT)");
  // The fixed seed and plain remainders give the same draws on each run; the standard's
  // distributions may differ between libraries.
  std::mt19937_64 rng(20260512);
  // Draws 0 to 23 pieces. Outside ASCII mode about 70 in 100 are printable, 10 are control
  // characters, 10 are é or an emoji (r = 81 gives é, r = 82 the emoji) and 10 are single bytes
  // from 0x80 up, which usually break the UTF-8.
  const auto randomText = [&](bool ascii) {
    std::string t;
    const std::size_t n = rng() % 24;
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned r = rng() % 100;
      if (ascii || r < 70)
        t.push_back(static_cast<char>(0x20 + rng() % 95));
      else if (r < 80)
        t.push_back(static_cast<char>(rng() % 0x20));
      else if (r < 90)
        t += (r % 2) ? "é" : "😀";
      else
        t.push_back(static_cast<char>(0x80 + rng() % 0x80));
    }
    return t;
  };
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path / "reply.db").c_str(), &db), SQLITE_OK);
  // One transaction covers all the inserts; otherwise each row would be committed on its own.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* ins = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO lots VALUES (?,?,?,?,?,?,?,?)", -1, &ins, nullptr),
            SQLITE_OK);
  const std::int64_t extremes[] = {std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max(), 0, -1};
  constexpr int kRows = 10'000;
  for (int i = 0; i < kRows; ++i) {
    const std::string id = "STK-" + std::to_string(i);
    sqlite3_bind_text(ins, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    // Every 50th row takes the next extreme in turn: row 0 the minimum, row 50 the maximum, row
    // 100 zero, row 150 -1, row 200 the minimum again.
    const std::int64_t n = i % 50 == 0 ? extremes[(i / 50) % 4] : static_cast<std::int64_t>(rng());
    sqlite3_bind_int64(ins, 2, n);
    double r;
    const std::uint64_t bits = rng();
    // Random bits can form a NaN, which SQLite stores as NULL, so this column holds nulls as well.
    std::memcpy(&r, &bits, sizeof r);
    // Every third row gets a plain amount instead, from 0.00 to 99999.99.
    if (i % 3 == 0) r = static_cast<double>(rng() % 10'000'000) / 100.0;
    if (i % 97 == 0) r = std::numeric_limits<double>::infinity();
    sqlite3_bind_double(ins, 3, r);
    const std::string t = randomText(i % 2 == 0);
    // The length is passed because the text may contain zero bytes.
    sqlite3_bind_text(ins, 4, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    const std::string b = randomText(false);
    sqlite3_bind_blob(ins, 5, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    switch (i % 4) {  // a column without a type holds any storage class
      case 0:
        sqlite3_bind_null(ins, 6);
        break;
      case 1:
        sqlite3_bind_int64(ins, 6, i);
        break;
      case 2:
        // Row 14 gives 2.0, a whole number that must still be read and written as a real.
        sqlite3_bind_double(ins, 6, i / 7.0);
        break;
      default:
        sqlite3_bind_text(ins, 6, "teks", -1, SQLITE_STATIC);
    }
    sqlite3_bind_int64(ins, 7, 1767225600 + i);
    if (i % 3 == 0)
      sqlite3_bind_null(ins, 8);
    else
      sqlite3_bind_text(ins, 8, "catatan \"penting\"\tuntuk gudang", -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(ins), SQLITE_DONE);
    // Resetting keeps the old bindings, which is harmless because all eight parameters are bound
    // anew for each row.
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  // Until the commit, the other connections cannot see the rows.
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  // The order makes both reads comparable. It is text order, so STK-10 comes before STK-2.
  const std::string query = "SELECT * FROM lots ORDER BY id";
  const std::string got = selectEnvelope(query);
  const std::string want = referenceEnvelope(dir.path / "reply.db", query, json::array());
  // Equal sizes are required first, because the mismatch below walks the second string for the
  // length of the first.
  ASSERT_EQ(got.size(), want.size());
  const auto diff = std::mismatch(got.begin(), got.end(), want.begin());
  // A plain truth check keeps a failure from printing both whole replies; the message shows up to
  // 80 bytes, beginning at most 40 before the difference.
  EXPECT_TRUE(diff.first == got.end())
      << "first difference at byte " << (diff.first - got.begin()) << ": "
      << got.substr(
             static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, diff.first - got.begin() - 40)),
             80);
  // Rules out two encodings that agree merely because rows are absent from both.
  EXPECT_EQ(json::parse(got)["value"].size(), static_cast<std::size_t>(kRows));
}

}  // namespace
