/*
 * Keeps SQLite connections open for reuse, each with its own worker thread and its own cache of
 * prepared statements. Pool::acquire hands out a Lease around an idle or newly opened Connection,
 * and the Lease's destructor rolls back what was left open and returns the connection through
 * release. Work on a connection is queued by post and run one job at a time by loop. While a
 * connection is guarded, the authorizer refuses some statements and leaves the reason in refusal_.
 * The pool's mutex covers the idle list and the counters, but connections are destroyed outside
 * it, because closing one joins its thread.
 */
#include "sorvel/sql_pool.hpp"

#include <sqlite3.h>

#include <algorithm>

#include "sorvel/router.hpp"

namespace sorvel::sql {

using Clock = std::chrono::steady_clock;

std::string databaseError(sqlite3* db) {
  return "error returned from database: (code: " + std::to_string(sqlite3_extended_errcode(db)) +
         ") " + sqlite3_errmsg(db);
}

// ---- StatementCache ----

const std::vector<sqlite3_stmt*>* StatementCache::find(std::string_view sql) {
  // A hit moves the entry to the front; splice relinks the node, so the iterators kept in index_
  // stay valid. The returned pointer leads into the entry and dies when the entry is evicted or
  // cleared.
  auto it = index_.find(sql);
  if (it == index_.end()) return nullptr;
  if (it->second != lru_.begin()) lru_.splice(lru_.begin(), lru_, it->second);
  return &it->second->stmts;
}

// Takes ownership of the statements in every case: a set larger than the whole cache, or a text
// already cached, is finalized at once. Callers must not use the statements afterwards.
void StatementCache::insert(std::string sql, std::vector<sqlite3_stmt*> stmts) {
  if (stmts.size() > capacity_ || index_.count(sql) != 0) {
    for (auto* s : stmts) sqlite3_finalize(s);
    return;
  }
  // The limit counts statements, not texts. With a capacity of 100 and 98 held, adding a text of 5
  // makes 103, and evict then drops texts from the back until at most 100 remain. The new entry is
  // at the front and fits by itself, so it survives.
  count_ += stmts.size();
  lru_.push_front(Entry{std::move(sql), std::move(stmts)});
  index_.emplace(lru_.front().sql, lru_.begin());
  evict();
}

void StatementCache::evict() {
  while (count_ > capacity_ && !lru_.empty()) {
    Entry& last = lru_.back();
    // The index entry goes first, while the list node holding its text still exists.
    index_.erase(last.sql);
    for (auto* s : last.stmts) sqlite3_finalize(s);
    count_ -= last.stmts.size();
    lru_.pop_back();
  }
}

void StatementCache::clear() {
  index_.clear();
  for (auto& e : lru_)
    for (auto* s : e.stmts) sqlite3_finalize(s);
  lru_.clear();
  count_ = 0;
}

// ---- Connection ----

namespace {

// A file name is always a plain path, never a "file:" address that carries options: the
// library may be built to read URIs by default, so that is turned off before its first use.
[[maybe_unused]] const int kPlainFileNames = sqlite3_config(SQLITE_CONFIG_URI, 0);

// PRAGMAs whose argument names what to read rather than a value to set.
bool readsWithArgument(const char* pragma) {
  static const char* const kReading[] = {
      "table_info", "table_xinfo",      "table_list",        "index_info",      "index_xinfo",
      "index_list", "foreign_key_list", "foreign_key_check", "integrity_check", "quick_check"};
  for (const char* name : kReading)
    if (sqlite3_stricmp(pragma, name) == 0) return true;
  return false;
}

}  // namespace

// SQLite calls this while it compiles a statement, so a refused one fails in prepare, before any
// of it has run.
int Connection::authorize(void* self, int action, const char* a1, const char* a2, const char*,
                          const char*) {
  auto* conn = static_cast<Connection*>(self);
  if (!conn->guarded_) return SQLITE_OK;
  switch (action) {
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
      conn->refusal_ =
          "transaction statements (BEGIN, COMMIT, END, ROLLBACK, SAVEPOINT, RELEASE) are not "
          "allowed: the statements of one execute already run as one transaction";
      return SQLITE_DENY;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
      // VACUUM attaches its target internally, so this also refuses VACUUM and VACUUM INTO.
      conn->refusal_ =
          "ATTACH, DETACH and VACUUM are not allowed: the database cannot open other files";
      return SQLITE_DENY;
    case SQLITE_FUNCTION:
      // Its two-argument form installs a code pointer taken from SQL (a bound value passes
      // even when the setting is off): one call could crash the host or run any code.
      if (a2 != nullptr && sqlite3_stricmp(a2, "fts3_tokenizer") == 0) {
        conn->refusal_ = "the function fts3_tokenizer is not allowed";
        return SQLITE_DENY;
      }
      return SQLITE_OK;
    case SQLITE_PRAGMA:
      if (a2 != nullptr && !readsWithArgument(a1 ? a1 : "")) {
        conn->refusal_ = std::string("PRAGMA ") + (a1 ? a1 : "") +
                         " cannot be set: PRAGMA statements may only read";
        return SQLITE_DENY;
      }
      return SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

Connection::Connection(const std::filesystem::path& file, const PoolOptions& options)
    : cache_(options.statementCacheSize), created_(Clock::now()), lastUsed_(created_) {
  thread_ = std::thread([this] { loop(); });
  try {
    run([&](Connection& self) {
      // NOMUTEX turns off SQLite's own lock on the connection, so the handle must not be used by
      // two threads at once; running the work as jobs in loop provides that.
      const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
      int rc = sqlite3_open_v2(file.c_str(), &self.db_, flags, nullptr);
      // A failed open may still yield a handle, which carries the error text and has to be closed.
      // Only without one does the text come from the bare result code.
      if (rc != SQLITE_OK) {
        std::string text = self.db_ ? databaseError(self.db_)
                                    : "error returned from database: (code: " + std::to_string(rc) +
                                          ") " + sqlite3_errstr(rc);
        sqlite3_close_v2(self.db_);
        self.db_ = nullptr;
        throw CommandError(text);
      }
      sqlite3_extended_result_codes(self.db_, 1);
      sqlite3_set_authorizer(self.db_, &Connection::authorize, &self);
      sqlite3_db_config(self.db_, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
      sqlite3_busy_timeout(self.db_, options.busyTimeoutMs);
      if (sqlite3_exec(self.db_, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr) !=
          SQLITE_OK) {
        std::string text = databaseError(self.db_);
        sqlite3_close_v2(self.db_);
        self.db_ = nullptr;
        throw CommandError(text);
      }
      // WAL keeps readers and the writer apart across the pool and needs one sync per
      // commit instead of several; FULL keeps every committed change on disk. Where WAL
      // cannot be used the file simply stays in its current journal mode.
      sqlite3_exec(self.db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
      sqlite3_exec(self.db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    });
  } catch (...) {
    {
      // A constructor that throws gets no destructor call, and destroying a thread that is still
      // joinable ends the process, so the worker is stopped and joined here.
      std::lock_guard lock(mu_);
      stopping_ = true;
    }
    cv_.notify_one();
    thread_.join();
    throw;
  }
}

Connection::~Connection() {
  // Closing is queued as the last job, so it runs after the work already waiting. The cached
  // statements are finalized before their database is closed.
  post([this] {
    cache_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
  });
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  cv_.notify_one();
  thread_.join();
}

void Connection::post(std::function<void()> job) {
  {
    std::lock_guard lock(mu_);
    jobs_.push_back(std::move(job));
  }
  cv_.notify_one();
}

void Connection::loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // stopping_ alone does not end the loop: the jobs still queued run first, among them the
      // closing job of the destructor.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs without the lock, so other threads can queue work meanwhile. An exception leaving the
    // job would end the process.
    job();
  }
}

// ---- Pool ----

Pool::Pool(std::string url, std::filesystem::path file, PoolOptions options)
    : url_(std::move(url)), file_(std::move(file)), options_(options) {
  // With a limit of 0, acquire could never open a connection and would only time out.
  if (options_.maxConnections == 0) options_.maxConnections = 1;
  reaper_ = std::thread([this] { reapLoop(); });
}

Pool::~Pool() { close(); }

bool Pool::expired(const Connection& c, Clock::time_point now) const {
  return now - c.lastUsed() >= options_.idleTimeout || now - c.createdAt() >= options_.maxLifetime;
}

// total_ is the number of idle connections plus onLoan_, and a connection being opened already
// counts as on loan. The deadline is fixed once, so repeated wake-ups do not extend the wait.
Pool::Lease Pool::acquire() {
  const auto deadline = Clock::now() + options_.acquireTimeout;
  std::vector<std::unique_ptr<Connection>> stale;  // closed outside the lock
  std::unique_lock lock(mu_);
  for (;;) {
    if (closed_) throw CommandError("database " + url_ + " is closed");
    const auto now = Clock::now();
    while (!idle_.empty()) {
      // Takes the most recently returned connection, so under light load the ones at the front
      // grow old and expire.
      std::unique_ptr<Connection> c = std::move(idle_.back());
      idle_.pop_back();
      if (expired(*c, now)) {
        --total_;
        stale.push_back(std::move(c));
        continue;
      }
      ++onLoan_;
      lock.unlock();
      stale.clear();
      return Lease(*this, std::move(c));
    }
    if (total_ < options_.maxConnections) {
      // The place is reserved before unlocking, so that other threads cannot exceed the limit
      // during the slow open. If opening fails, the place is given back and the waiters are woken.
      ++total_;
      ++onLoan_;
      lock.unlock();
      stale.clear();
      try {
        return Lease(*this, std::make_unique<Connection>(file_, options_));
      } catch (...) {
        lock.lock();
        --total_;
        --onLoan_;
        lock.unlock();
        cv_.notify_all();
        throw;
      }
    }
    if (cv_.wait_until(lock, deadline) == std::cv_status::timeout && Clock::now() >= deadline)
      throw CommandError("pool timed out while waiting for an open connection to " + url_);
  }
}

Pool::Lease::~Lease() {
  if (!conn_) return;
  // A transaction left open must not leak into the next user of this connection.
  try {
    conn_->run([](Connection& c) {
      // Autocommit is off exactly while a transaction is open. The ROLLBACK passes the authorizer
      // because Guarded has ended by then.
      if (c.handle() && !sqlite3_get_autocommit(c.handle()))
        sqlite3_exec(c.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
      c.touch();
    });
  } catch (...) {
  }
  pool_->release(std::move(conn_));
}

void Pool::release(std::unique_ptr<Connection> conn) {
  std::unique_lock lock(mu_);
  --onLoan_;
  // Only the age is checked, since a connection just returned has not been idle. Dropping it
  // lowers total_, which lets a waiter open a new one.
  if (closed_ || Clock::now() - conn->createdAt() >= options_.maxLifetime) {
    --total_;
    lock.unlock();
    cv_.notify_all();
    conn.reset();
    return;
  }
  idle_.push_back(std::move(conn));
  lock.unlock();
  // Wakes all, because close waits on the same condition as acquire and a single wake-up could
  // reach the wrong one.
  cv_.notify_all();
}

void Pool::reapLoop() {
  using namespace std::chrono;
  const auto shortest = std::min(options_.idleTimeout, options_.maxLifetime);
  // A tenth of the shorter limit, kept between 10 ms and 5 s: a limit of 20 s gives 2 s, 50 ms
  // gives 10 ms, and 10 minutes gives 5 s.
  const auto period = std::clamp<milliseconds>(shortest / 10, milliseconds(10), seconds(5));
  std::unique_lock lock(mu_);
  while (!closed_) {
    reaperCv_.wait_for(lock, period);
    if (closed_) break;
    std::vector<std::unique_ptr<Connection>> stale;
    const auto now = Clock::now();
    for (auto it = idle_.begin(); it != idle_.end();) {
      if (expired(**it, now)) {
        stale.push_back(std::move(*it));
        it = idle_.erase(it);
        --total_;
      } else {
        ++it;
      }
    }
    if (stale.empty()) continue;
    lock.unlock();
    cv_.notify_all();
    stale.clear();
    lock.lock();
  }
}

// Blocks until every Lease is gone, so a thread that still holds one must not call it.
void Pool::close() {
  std::vector<std::unique_ptr<Connection>> toClose;
  {
    std::unique_lock lock(mu_);
    closed_ = true;
    cv_.notify_all();
    reaperCv_.notify_all();
    cv_.wait(lock, [this] { return onLoan_ == 0; });
    toClose.swap(idle_);
    total_ = 0;
  }
  std::thread reaper;
  {
    std::lock_guard lock(mu_);
    // Swapping the thread out under the lock lets close run twice, as when the destructor follows
    // an explicit call: the second finds nothing to join. The join itself is outside the lock,
    // which reapLoop needs in order to finish.
    reaper.swap(reaper_);
  }
  if (reaper.joinable()) reaper.join();
  toClose.clear();
}

std::size_t Pool::openConnections() const {
  std::lock_guard lock(mu_);
  return total_;
}

}  // namespace sorvel::sql
