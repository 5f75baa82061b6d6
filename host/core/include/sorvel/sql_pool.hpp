#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sorvel::sql {

struct PoolOptions {
  std::size_t maxConnections = 10;
  std::chrono::milliseconds acquireTimeout{30'000};
  std::chrono::milliseconds idleTimeout{600'000};
  std::chrono::milliseconds maxLifetime{1'800'000};
  int busyTimeoutMs = 5000;
  std::size_t statementCacheSize = 100;
};

// "error returned from database: (code: N) message" for the connection's last error.
std::string databaseError(sqlite3* db);

// Prepared statements of one connection keyed by their SQL text, least recently used evicted
// first. A text holding several statements is one entry; the capacity counts statements.
class StatementCache {
 public:
  explicit StatementCache(std::size_t capacity) : capacity_(capacity) {}
  ~StatementCache() { clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The statements of `sql` (marked most recently used), or nullptr.
  const std::vector<sqlite3_stmt*>* find(std::string_view sql);
  // Takes ownership of `stmts`; finalizes them at once when caching is off.
  void insert(std::string sql, std::vector<sqlite3_stmt*> stmts);
  void clear();
  std::size_t statements() const { return count_; }

 private:
  struct Entry {
    std::string sql;
    std::vector<sqlite3_stmt*> stmts;
  };
  void evict();

  std::size_t capacity_;
  std::size_t count_ = 0;
  std::list<Entry> lru_;  // front = most recently used
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

// One SQLite connection with its own thread; all work on the handle runs there.
class Connection {
 public:
  // Opens (creating the file if missing) on the connection's thread; throws CommandError.
  Connection(const std::filesystem::path& file, const PoolOptions& options);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs fn(*this) on the connection's thread and hands back its result or exception.
  template <class F>
  auto run(F&& fn) -> std::invoke_result_t<F&, Connection&> {
    using R = std::invoke_result_t<F&, Connection&>;
    auto done = std::make_shared<std::promise<R>>();
    auto result = done->get_future();
    post([this, &fn, done] {
      try {
        if constexpr (std::is_void_v<R>) {
          fn(*this);
          done->set_value();
        } else {
          done->set_value(fn(*this));
        }
      } catch (...) {
        done->set_exception(std::current_exception());
      }
    });
    return result.get();
  }

  sqlite3* handle() const { return db_; }
  StatementCache& cache() { return cache_; }

  // While guarded, the statements being prepared or run come from the page and may not
  // control transactions, reach other database files (ATTACH, DETACH, VACUUM) or change a
  // PRAGMA setting. The host's own statements run unguarded. Connection thread only.
  bool guarded() const { return guarded_; }
  void setGuarded(bool on) { guarded_ = on; }
  // The reason the guard refused the last statement, taken once; empty when it did not.
  std::string takeRefusal() { return std::exchange(refusal_, {}); }
  std::chrono::steady_clock::time_point createdAt() const { return created_; }
  std::chrono::steady_clock::time_point lastUsed() const { return lastUsed_; }
  void touch() { lastUsed_ = std::chrono::steady_clock::now(); }

 private:
  void post(std::function<void()> job);
  void loop();

  static int authorize(void* self, int action, const char* a1, const char* a2, const char* db,
                       const char* trigger);

  sqlite3* db_ = nullptr;
  bool guarded_ = false;
  std::string refusal_;
  StatementCache cache_;
  std::chrono::steady_clock::time_point created_;
  std::chrono::steady_clock::time_point lastUsed_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

// Connections to one database file: at most maxConnections, handed to one user at a time.
class Pool {
 public:
  Pool(std::string url, std::filesystem::path file, PoolOptions options);
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // A connection on loan; going back to the pool rolls back a transaction left open.
  class Lease {
   public:
    Lease(Pool& pool, std::unique_ptr<Connection> conn) : pool_(&pool), conn_(std::move(conn)) {}
    Lease(Lease&&) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    Connection& operator*() const { return *conn_; }
    Connection* operator->() const { return conn_.get(); }

   private:
    Pool* pool_;
    std::unique_ptr<Connection> conn_;
  };

  // Waits up to acquireTimeout for a free connection; throws CommandError.
  Lease acquire();
  // Refuses new loans, waits for loans to come back and joins every connection thread.
  void close();
  std::size_t openConnections() const;
  const std::string& url() const { return url_; }

 private:
  void release(std::unique_ptr<Connection> conn);
  bool expired(const Connection& c, std::chrono::steady_clock::time_point now) const;
  void reapLoop();

  const std::string url_;
  const std::filesystem::path file_;
  PoolOptions options_;
  mutable std::mutex mu_;
  std::condition_variable cv_;        // a connection came back or the pool closed
  std::condition_variable reaperCv_;  // wakes the reaper early on close
  std::vector<std::unique_ptr<Connection>> idle_;
  std::size_t total_ = 0;  // idle + on loan + being opened
  std::size_t onLoan_ = 0;
  bool closed_ = false;
  std::thread reaper_;
};

}  // namespace sorvel::sql
