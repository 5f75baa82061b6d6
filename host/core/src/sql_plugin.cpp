/*
 * Offers SQLite databases to the page through load, execute, select and close commands. Each URL,
 * such as "sqlite:app.db", has one connection pool in a map; `load` opens it and applies pending
 * migrations, and queries fail until that has happened. `loadMu` lets one load run at a time and
 * is taken before `mu`, which guards the maps only for short lookups and swaps. Pools are taken
 * out of the map first and closed after `mu` is released, so other databases stay reachable
 * meanwhile.
 */
#include "sorvel/sql_plugin.hpp"

#include <map>
#include <mutex>
#include <system_error>

#include "sorvel/plugins.hpp"
#include "sorvel/sql_migrate.hpp"
#include "sorvel/sql_statement.hpp"

namespace sorvel {

namespace {

constexpr std::string_view kScheme = "sqlite:";

// The file name of a URL; only a bare name inside the data folder is accepted.
std::string fileNameOf(const std::string& url) {
  // Only builds the exception; the callers throw it. `printable` keeps a NUL in the URL visible in
  // the message.
  const auto refuse = [&] {
    return CommandError("invalid database url `" + printable(url) +
                        "`: expected \"sqlite:\" followed by a file name without folders");
  };
  if (url.compare(0, kScheme.size(), kScheme) != 0) throw refuse();
  std::string name = url.substr(kScheme.size());
  // The explicit length 3 makes the NUL one of the forbidden characters; as a plain C string the
  // set would end before it. "sqlite:app.db" gives "app.db", while "sqlite:../app.db" is refused
  // for its slash.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
    throw refuse();
  return name;
}

// A missing or null `values` means no parameters. The empty array is static because a reference to
// it is returned.
const json& valuesArg(const Invocation& inv) {
  static const json kEmpty = json::array();
  Args args(inv);
  const json* v = args.find("values");
  if (!v) return kEmpty;
  if (!v->is_array())
    args.refuse(std::string("field `values` must be an array, got ") + v->type_name());
  return *v;
}

}  // namespace

struct SqlPlugin::Impl {
  struct Registered {
    std::vector<std::string> texts;  // owned copies the views below point into
    std::vector<Migration> list;
    // Set after the first successful load, so later loads in this run skip the migrations;
    // registering again resets it.
    bool applied = false;
  };

  std::filesystem::path dataDir;
  sql::PoolOptions options;
  std::mutex loadMu;  // one load at a time
  // Guards `pools` and `migrations`. Where both mutexes are needed, `loadMu` comes first; the
  // reverse order could deadlock.
  mutable std::mutex mu;
  std::map<std::string, std::shared_ptr<sql::Pool>> pools;
  std::map<std::string, Registered> migrations;

  // Hands out a shared pointer, so the pool object outlives a `close` that removes it from the map
  // while a query is using it.
  std::shared_ptr<sql::Pool> pool(const std::string& url) const {
    std::lock_guard lock(mu);
    auto it = pools.find(url);
    if (it == pools.end()) throw CommandError("database " + url + " not loaded");
    return it->second;
  }

  // Only removes the pool from the map, or gives null if there is none; closing it is left to the
  // caller, outside the lock.
  std::shared_ptr<sql::Pool> take(const std::string& url) {
    std::lock_guard lock(mu);
    auto it = pools.find(url);
    if (it == pools.end()) return nullptr;
    auto p = std::move(it->second);
    pools.erase(it);
    return p;
  }
};

SqlPlugin::SqlPlugin(std::filesystem::path dataDir, sql::PoolOptions options)
    : impl_(std::make_unique<Impl>()) {
  impl_->dataDir = std::move(dataDir);
  impl_->options = options;
}

SqlPlugin::~SqlPlugin() { closeAll(); }

void SqlPlugin::registerMigrations(const std::string& url, std::vector<Migration> migrations) {
  Impl::Registered reg;
  // Needed for the views: short strings keep their characters inside the string object, so a
  // growing vector would move them and leave earlier views dangling. Moving the whole vector later
  // keeps its elements where they are.
  reg.texts.reserve(migrations.size());
  for (auto& m : migrations) {
    reg.texts.emplace_back(m.sql);
    m.sql = reg.texts.back();
  }
  reg.list = std::move(migrations);
  // Waits for a running load, which reads the migration list through a plain pointer without
  // holding `mu`.
  std::lock_guard loading(impl_->loadMu);
  std::lock_guard lock(impl_->mu);
  impl_->migrations[url] = std::move(reg);
}

// Opens the database, migrates it and returns the URL. Loading a URL that is already open replaces
// its pool with a fresh one.
std::string SqlPlugin::load(const std::string& url) {
  const std::string name = fileNameOf(url);
  std::lock_guard loading(impl_->loadMu);

  std::error_code ec;
  std::filesystem::create_directories(impl_->dataDir, ec);
  if (ec)
    throw CommandError("could not create the data folder " + impl_->dataDir.string() + ": " +
                       ec.message());

  // Still valid after `mu` is released, because `registerMigrations` needs `loadMu`, which is held
  // here until the end. Null means there is nothing to apply.
  const std::vector<Migration>* pending = nullptr;
  {
    std::lock_guard lock(impl_->mu);
    auto it = impl_->migrations.find(url);
    if (it != impl_->migrations.end() && !it->second.applied) pending = &it->second.list;
  }

  auto fresh = std::make_shared<sql::Pool>(url, impl_->dataDir / name, impl_->options);
  try {
    // Opening one connection creates the file; reading its schema proves it is a database.
    auto lease = fresh->acquire();
    lease->run([&](sql::Connection& c) {
      sql::selectQueryText(c, "SELECT 1 FROM sqlite_master LIMIT 1", json::array());
      if (pending) sql::applyMigrations(c, *pending);
    });
  } catch (...) {
    // A failed load also closes the pool that was open under this URL, so the database then counts
    // as not loaded instead of running on a connection from before the failure.
    fresh->close();
    if (auto old = impl_->take(url)) old->close();
    throw;
  }

  std::shared_ptr<sql::Pool> old;
  {
    std::lock_guard lock(impl_->mu);
    if (pending) impl_->migrations[url].applied = true;
    // `operator[]` makes an empty entry on a first load, so `old` is null then. From here on new
    // queries get the fresh pool.
    old = std::exchange(impl_->pools[url], fresh);
  }
  if (old) old->close();
  return url;
}

json SqlPlugin::execute(const std::string& url, const std::string& query, const json& values) {
  auto pool = impl_->pool(url);
  auto lease = pool->acquire();
  return lease->run([&](sql::Connection& c) { return sql::executeQuery(c, query, values); });
}

std::string SqlPlugin::selectText(const std::string& url, const std::string& query,
                                  const json& values) {
  auto pool = impl_->pool(url);
  // Declared after `pool`, so the lease is given up before the reference to its pool is dropped.
  auto lease = pool->acquire();
  return lease->run([&](sql::Connection& c) { return sql::selectQueryText(c, query, values); });
}

json SqlPlugin::select(const std::string& url, const std::string& query, const json& values) {
  // Parses the text for callers that want a value; the select command uses `selectText` directly
  // and saves that work.
  return json::parse(selectText(url, query, values));
}

bool SqlPlugin::close(const std::string& url) {
  auto pool = impl_->take(url);
  if (!pool) return false;
  pool->close();
  return true;
}

void SqlPlugin::closeAll() {
  // Swapping the map out under the lock makes each pool unreachable for new queries at once; the
  // closing then runs without the lock.
  std::map<std::string, std::shared_ptr<sql::Pool>> all;
  {
    std::lock_guard lock(impl_->mu);
    all.swap(impl_->pools);
  }
  for (auto& [url, pool] : all) pool->close();
}

// Gives 0 for a database that is not loaded, where the query methods throw.
std::size_t SqlPlugin::openConnections(const std::string& url) const {
  std::shared_ptr<sql::Pool> pool;
  {
    std::lock_guard lock(impl_->mu);
    auto it = impl_->pools.find(url);
    if (it == impl_->pools.end()) return 0;
    pool = it->second;
  }
  return pool->openConnections();
}

// The caller must keep the returned plugin alive as long as the router can run its commands,
// because the handlers capture its address. Migrations are registered before the commands, so the
// first load already sees them.
std::unique_ptr<SqlPlugin> installSqlPlugin(Router& router, const PluginContext& host) {
  auto sql = std::make_unique<SqlPlugin>(host.paths.appData);
  sql->registerMigrations(std::string(kDatabaseUrl), schemaMigrations());
  sql->install(router);
  return sql;
}

void SqlPlugin::install(Router& router) {
  router.add("plugin:sql|load", Exec::Worker, [this](Invocation& inv) -> json {
    return load(requireString(inv.args, "db", inv.command));
  });
  router.add("plugin:sql|execute", Exec::Worker, [this](Invocation& inv) -> json {
    const std::string db = requireString(inv.args, "db", inv.command);
    const std::string query = requireString(inv.args, "query", inv.command);
    return execute(db, query, valuesArg(inv));
  });
  // Registered as text, so the rows' JSON goes into the reply envelope without being parsed and
  // written out again.
  router.addText("plugin:sql|select", Exec::Worker, [this](Invocation& inv) -> JsonText {
    const std::string db = requireString(inv.args, "db", inv.command);
    const std::string query = requireString(inv.args, "query", inv.command);
    return JsonText{selectText(db, query, valuesArg(inv))};
  });
  router.add("plugin:sql|close", Exec::Worker, [this](Invocation& inv) -> json {
    auto it = inv.args.find("db");
    // Without `db`, or with null, all databases are closed and the answer is true. With a name,
    // the answer tells whether that database was open.
    if (it == inv.args.end() || it->is_null()) {
      closeAll();
      return true;
    }
    return close(requireString(inv.args, "db", inv.command));
  });
}

}  // namespace sorvel
