/*
 * Runs the page's file commands: checking, listing, reading, writing and removing files inside the
 * configured scope. A command that names a path first has it resolved and checked against the
 * scope, then works on the absolute result while its error messages show the path as the page
 * wrote it. Opened files and line readers are kept in a shared table and handed out as numbers,
 * which later calls send back instead of a path. Failures leave as CommandError. The routes share
 * ownership of the plugin, and a mutex guards the table because handlers may run on worker
 * threads.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <unordered_map>

#include "sorvel/fs_scope.hpp"
#include "sorvel/path_plugin.hpp"
#include "sorvel/plugins.hpp"

namespace sorvel {

namespace {

// Counts open files and line readers together.
constexpr std::size_t kMaxOpenResources = 64;
// 256 << 20 is 268,435,456 bytes (256 MiB); a file of exactly that size is still accepted.
constexpr std::uintmax_t kMaxReadBytes = 256ull << 20;

// Error 2 on "a.txt" with what = "open" reads "failed to open a.txt: No such file or directory (os
// error 2)".
[[noreturn]] void throwOs(const std::string& what, const std::string& path, int err) {
  throw CommandError("failed to " + what + " " + path + ": " + std::strerror(err) + " (os error " +
                     std::to_string(err) + ")");
}

// Closes its descriptor on scope exit, so a throw between open and close leaks nothing; -1 means
// it owns none.
struct UniqueFd {
  int fd = -1;
  explicit UniqueFd(int f = -1) : fd(f) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() {
    if (fd >= 0) ::close(fd);
  }
  // Gives up ownership: the caller must close the returned descriptor, and the destructor then
  // does nothing.
  int release() { return std::exchange(fd, -1); }
};

// One write may take just part of the data, so the loop drops what was accepted and goes on with
// the rest. An interrupted call is simply repeated. After a failure, the part already written
// stays in the file.
void writeAll(int fd, std::string_view data, const std::string& shown) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throwOs("write", shown, errno);
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string randomSuffix() {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  // Room for 16 hex digits and the terminating zero.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(rng()));
  return buf;
}

// Flushes the folder itself, so that a rename or removal in it survives a power loss. This is best
// effort: the change has already been made, and a failure here is not reported.
void syncDirectory(const fs::path& dir) {
  UniqueFd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.fd >= 0) ::fsync(d.fd);
}

// Writes a sibling, flushes it and renames it over the target, so a crash leaves either
// the old file or the new one, never a truncated one. The sibling's name never ends in
// ".json", so a leftover is never taken for a backup.
void writeReplacing(const fs::path& target, std::string_view data, const std::string& shown) {
  std::error_code ec;
  // Refuses a folder before any sibling is created. The status does not follow links, so a link at
  // the target is itself replaced by the rename.
  if (fs::is_directory(fs::symlink_status(target, ec))) throwOs("write", shown, EISDIR);
  // The sibling must be in the target's own folder because rename cannot cross file systems. For
  // "a.json" it is ".a.json.", 16 hex digits and ".part".
  fs::path tmp =
      target.parent_path() / ("." + target.filename().string() + "." + randomSuffix() + ".part");
  UniqueFd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  // Thrown outside the try block on purpose: with O_EXCL a failed open may mean that the name
  // belongs to someone else's file, which must not be unlinked.
  if (fd.fd < 0) throwOs("write", shown, errno);
  try {
    writeAll(fd.fd, data, shown);
    // The flush has to come before the rename; otherwise a crash could leave the new name pointing
    // at data that never reached the disk.
    if (::fsync(fd.fd) != 0) throwOs("write", shown, errno);
    // release() comes first so that the destructor won't close the same number again, and close is
    // checked because it can still report a write error.
    if (::close(fd.release()) != 0) throwOs("write", shown, errno);
    if (::rename(tmp.c_str(), target.c_str()) != 0) throwOs("write", shown, errno);
  } catch (...) {
    ::unlink(tmp.c_str());
    throw;
  }
  syncDirectory(target.parent_path());
}

// A missing or null option takes the fallback. Another type is refused, not converted, so "false"
// as a string can't pass for true.
bool boolOption(const json& options, const char* name, bool fallback) {
  auto it = options.find(name);
  if (it == options.end() || it->is_null()) return fallback;
  if (!it->is_boolean())
    throw CommandError(std::string("invalid options: field `") + name + "` must be a boolean");
  return it->get<bool>();
}

// "AB" becomes [65,66]. The unsigned loop variable keeps bytes from 0x80 up at 128 to 255 instead
// of turning negative.
json bytesJson(std::string_view data) {
  json arr = json::array();
  arr.get_ref<json::array_t&>().reserve(data.size());
  for (unsigned char c : data) arr.push_back(c);
  return arr;
}

std::string readWhole(const fs::path& p, const std::string& shown) {
  UniqueFd fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.fd < 0) throwOs("read", shown, errno);
  struct stat st {};
  if (::fstat(fd.fd, &st) != 0) throwOs("read", shown, errno);
  if (S_ISDIR(st.st_mode)) throwOs("read", shown, EISDIR);
  // Turns away a large file before reading any of it. The loop checks again, because the file may
  // grow meanwhile and some special files report size 0.
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxReadBytes)
    throw CommandError("failed to read " + shown + ": the file is too large");
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwOs("read", shown, errno);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    if (out.size() > kMaxReadBytes)
      throw CommandError("failed to read " + shown + ": the file is too large");
  }
  return out;
}

// Open files and line readers handed to the page by number.
struct Resource {
  int fd = -1;
  std::FILE* lines = nullptr;
  ~Resource() {
    if (fd >= 0) ::close(fd);
    if (lines) std::fclose(lines);
  }
};

class FsPlugin : public std::enable_shared_from_this<FsPlugin> {
 public:
  FsPlugin(const AppConfig& config, const HostPaths& paths)
      : paths_(paths), scope_(paths.appLocalData, config.capability.fsScope) {}

  // The checked absolute path of a command's `path` under its options' `baseDir`.
  fs::path resolve(const std::string& command, const std::string& path, const json& options) const {
    // Stays empty when no `baseDir` is given. A `baseDir` code that names no folder gets the same
    // refusal as a path outside the scope.
    fs::path base;
    if (options.is_object()) {
      auto it = options.find("baseDir");
      if (it != options.end() && !it->is_null()) {
        if (!it->is_number_integer()) refuseArgs(command, "field `baseDir` must be an integer");
        auto dir = baseDirectory(paths_, it->get<long long>());
        if (!dir) throw CommandError(forbiddenPath(path));
        base = *dir;
      }
    }
    auto p = scope_.resolve(base, path);
    if (!p) throw CommandError(forbiddenPath(path));
    return *p;
  }

  // `path` and `options` from the arguments.
  std::pair<fs::path, std::string> target(const Invocation& inv, json* optionsOut = nullptr) {
    // Returns the checked path to work on and the page's own text for messages. Null options count
    // as none, so handlers always see an object.
    std::string path = requireString(inv.args, "path", inv.command);
    json options = inv.args.contains("options") ? inv.args["options"] : json::object();
    if (!options.is_object() && !options.is_null())
      refuseArgs(inv.command, "field `options` must be an object");
    if (options.is_null()) options = json::object();
    fs::path p = resolve(inv.command, path, options);
    if (optionsOut) *optionsOut = std::move(options);
    return {p, path};
  }

  // The limit check and the insert share one lock, so parallel opens can't pass 64 together. On
  // refusal `r` is destroyed, which closes its file.
  std::uint64_t addResource(std::unique_ptr<Resource> r) {
    std::lock_guard lock(mu_);
    if (resources_.size() >= kMaxOpenResources)
      throw CommandError("too many open files: " + std::to_string(kMaxOpenResources) +
                         " are open already");
    // Numbers count up and are not reused, so a stale one can't reach a file opened later.
    std::uint64_t rid = nextRid_++;
    resources_[rid] = std::move(r);
    return rid;
  }

  // Takes a JSON number or, as headers deliver it, a string of digits. The shared pointer returned
  // keeps the file open for the current call even if another thread drops the entry meanwhile.
  std::shared_ptr<Resource> resource(const json& ridValue, const std::string& command) {
    std::uint64_t rid = 0;
    if (ridValue.is_number_integer() && ridValue.get<long long>() >= 0) {
      rid = ridValue.get<std::uint64_t>();
    } else if (ridValue.is_string()) {
      const std::string& s = ridValue.get_ref<const std::string&>();
      // At most 19 digits: the largest such value, 9999999999999999999, still fits in 64 unsigned
      // bits, so stoull can't overflow.
      if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 19)
        refuseArgs(command, "`rid` must be a number");
      rid = std::stoull(s);
    } else {
      refuseArgs(command, "`rid` must be a number");
    }
    std::lock_guard lock(mu_);
    auto it = resources_.find(rid);
    if (it == resources_.end())
      throw CommandError("resource id " + std::to_string(rid) + " is invalid");
    return it->second;
  }

  // Forgets the entry; the file closes once the last call still holding it ends.
  void dropResource(const json& ridValue) {
    std::lock_guard lock(mu_);
    if (ridValue.is_number_integer() && ridValue.get<long long>() >= 0)
      resources_.erase(ridValue.get<std::uint64_t>());
  }

  void install(Router& router);

 private:
  json exists(Invocation& inv);
  json mkdir(Invocation& inv);
  json writeFile(Invocation& inv);
  json readDir(Invocation& inv);
  json remove(Invocation& inv);
  json open(Invocation& inv);
  json write(Invocation& inv);

  HostPaths paths_;
  FsScope scope_;
  std::mutex mu_;
  std::unordered_map<std::uint64_t, std::shared_ptr<Resource>> resources_;
  std::uint64_t nextRid_ = 1;
};

json FsPlugin::exists(Invocation& inv) {
  auto [p, shown] = target(inv);
  std::error_code ec;
  // Follows links, so a link to a missing file gives false. An error such as a denied folder also
  // gives false instead of throwing.
  return fs::exists(p, ec);
}

json FsPlugin::mkdir(Invocation& inv) {
  json options;
  auto [p, shown] = target(inv, &options);
  if (boolOption(options, "recursive", false)) {
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) throwOs("create directory", shown, ec.value());
    // Recursive creation accepts a folder that already exists; this check makes sure that what
    // stands there really is one. Without `recursive`, an existing folder fails with EEXIST and a
    // missing parent with ENOENT.
    if (!fs::is_directory(p, ec)) throwOs("create directory", shown, EEXIST);
  } else if (::mkdir(p.c_str(), 0777) != 0) {
    throwOs("create directory", shown, errno);
  }
  return nullptr;
}

// The file's content is the raw request body, so path and options can travel in headers; the
// arguments are used when those headers are absent.
json FsPlugin::writeFile(Invocation& inv) {
  std::string path;
  if (auto h = inv.headers.find("path"); h != inv.headers.end()) {
    path = h->second;  // decoded once by the request core
  } else {
    path = requireString(inv.args, "path", inv.command);
  }
  json options = json::object();
  if (auto h = inv.headers.find("options"); h != inv.headers.end()) {
    // A blank header counts as no options.
    if (h->second.find_first_not_of(" \t\r\n") != std::string::npos) {
      options = parseOutsideJson(h->second, "invalid args for command " + inv.command);
      if (options.is_discarded() || !(options.is_object() || options.is_null()))
        refuseArgs(inv.command, "header `options` must be a JSON object");
      if (options.is_null()) options = json::object();
    }
  } else if (inv.args.contains("options") && inv.args["options"].is_object()) {
    options = inv.args["options"];
  }
  fs::path p = resolve(inv.command, path, options);

  bool append = boolOption(options, "append", false);
  bool create = boolOption(options, "create", true);
  bool createNew = boolOption(options, "createNew", false);
  std::error_code ec;
  // Looks at the entry itself, so a link counts as present even when its target is missing.
  bool present = fs::exists(fs::symlink_status(p, ec));
  if (createNew && present) throwOs("write", path, EEXIST);
  // `createNew` outranks `create`: with create false and createNew true, a missing file is still
  // written.
  if (!create && !createNew && !present) throwOs("write", path, ENOENT);
  // Missing parent folders are not created; the page has to call mkdir first.
  if (!fs::is_directory(p.parent_path(), ec)) throwOs("write", path, ENOENT);
  // Appending extends the file in place, so a crash can leave part of the new data. The other
  // branch swaps in a whole new file.
  if (append) {
    UniqueFd fd(::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (fd.fd < 0) throwOs("write", path, errno);
    writeAll(fd.fd, inv.body, path);
    if (::fsync(fd.fd) != 0) throwOs("write", path, errno);
  } else {
    writeReplacing(p, inv.body, path);
  }
  return nullptr;
}

json FsPlugin::readDir(Invocation& inv) {
  auto [p, shown] = target(inv);
  std::error_code ec;
  fs::directory_iterator it(p, ec);
  if (ec) throwOs("read directory", shown, ec.value());
  std::vector<json> entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // Links are not followed: a link to a folder is listed as a link, not as a directory. Sockets
    // and other special files have all three flags false.
    auto type = it->symlink_status(ec).type();
    entries.push_back(json{{"name", it->path().filename().string()},
                           {"isDirectory", type == fs::file_type::directory},
                           {"isFile", type == fs::file_type::regular},
                           {"isSymlink", type == fs::file_type::symlink}});
  }
  // A failed increment ends the loop as if the listing were complete; its error is still in `ec`,
  // so a cut-off list is never returned.
  if (ec) throwOs("read directory", shown, ec.value());
  // The system lists entries in no fixed order; this sorts them by byte value, so "B" comes before
  // "a".
  std::sort(entries.begin(), entries.end(), [](const json& a, const json& b) {
    return a["name"].get_ref<const std::string&>() < b["name"].get_ref<const std::string&>();
  });
  return json(std::move(entries));
}

json FsPlugin::remove(Invocation& inv) {
  json options;
  auto [p, shown] = target(inv, &options);
  struct stat st {};
  // lstat describes a link itself, so a link to a folder takes the unlink branch below and its
  // target stays.
  if (::lstat(p.c_str(), &st) != 0) throwOs("remove", shown, errno);
  if (S_ISDIR(st.st_mode)) {
    // Only an empty folder: the photos and backups are never emptied in one call.
    if (::rmdir(p.c_str()) != 0) {
      // Saved at once, because later calls may change errno. POSIX allows either of the two codes
      // below for a folder that isn't empty.
      int err = errno;
      if (err == ENOTEMPTY || err == EEXIST)
        throw CommandError("failed to remove " + shown +
                           ": the folder is not empty; only files and empty folders are removed");
      throwOs("remove", shown, err);
    }
  } else if (::unlink(p.c_str()) != 0) {
    throwOs("remove", shown, errno);
  }
  syncDirectory(p.parent_path());
  return nullptr;
}

json FsPlugin::open(Invocation& inv) {
  json options;
  auto [p, shown] = target(inv, &options);
  bool read = boolOption(options, "read", false);
  bool write = boolOption(options, "write", false);
  bool append = boolOption(options, "append", false);
  bool truncate = boolOption(options, "truncate", false);
  bool create = boolOption(options, "create", false);
  bool createNew = boolOption(options, "createNew", false);
  // With no access option set, the file opens for reading. For example, read and append together
  // give O_RDWR | O_APPEND, and append alone gives O_WRONLY | O_APPEND.
  if (!read && !write && !append) read = true;
  int flags = O_CLOEXEC;
  if ((write || append) && read)
    flags |= O_RDWR;
  else if (write || append)
    flags |= O_WRONLY;
  else
    flags |= O_RDONLY;
  if (append) flags |= O_APPEND;
  if (truncate) flags |= O_TRUNC;
  if (createNew)
    flags |= O_CREAT | O_EXCL;
  else if (create)
    flags |= O_CREAT;
  // Without this check, a request for reading alone could still create or empty a file.
  if ((flags & (O_CREAT | O_TRUNC)) && !(write || append))
    throw CommandError("failed to open " + shown + ": creating or truncating needs write access");
  // The Resource exists before the open, so the descriptor has an owner if addResource refuses it.
  auto r = std::make_unique<Resource>();
  r->fd = ::open(p.c_str(), flags, 0644);
  if (r->fd < 0) throwOs("open", shown, errno);
  return addResource(std::move(r));
}

json FsPlugin::write(Invocation& inv) {
  json ridValue;
  std::string data;
  // With a `rid` header the data is the raw body; otherwise both come from the arguments, with the
  // data as an array of numbers.
  if (auto h = inv.headers.find("rid"); h != inv.headers.end()) {
    ridValue = h->second;
    data = inv.body;
  } else {
    Args args(inv);
    ridValue = args.field("rid");
    const json& d = args.field("data");
    if (!d.is_array()) args.refuse("field `data` must be an array of bytes");
    for (const json& b : d) {
      // Values outside 0 to 255 are refused, since the cast to char would silently wrap them: 256
      // would become 0.
      if (!b.is_number_integer() || b.get<long long>() < 0 || b.get<long long>() > 255)
        args.refuse("field `data` must be an array of bytes");
      data.push_back(static_cast<char>(b.get<unsigned>()));
    }
  }
  auto r = resource(ridValue, inv.command);
  // A line reader has a number too, but its fd is -1, so it stops here.
  if (r->fd < 0) throw CommandError("resource is not an open file");
  writeAll(r->fd, data, "file");
  return data.size();
}

void FsPlugin::install(Router& router) {
  // Each route holds the plugin alive as long as the router keeps it.
  auto self = shared_from_this();
  // Turns a member function into a route handler that carries its own shared pointer to the
  // plugin.
  auto bind = [self](json (FsPlugin::*fn)(Invocation&)) {
    return [self, fn](Invocation& inv) { return ((*self).*fn)(inv); };
  };
  router.add("plugin:fs|exists", Exec::Inline, bind(&FsPlugin::exists));
  router.add("plugin:fs|mkdir", Exec::Inline, bind(&FsPlugin::mkdir));
  router.add("plugin:fs|remove", Exec::Inline, bind(&FsPlugin::remove));
  router.add("plugin:fs|write_file", Exec::Worker, bind(&FsPlugin::writeFile));
  router.add("plugin:fs|read_dir", Exec::Worker, bind(&FsPlugin::readDir));
  router.add("plugin:fs|open", Exec::Worker, bind(&FsPlugin::open));
  router.add("plugin:fs|write", Exec::Worker, bind(&FsPlugin::write));
  router.add("plugin:fs|read_file", Exec::Worker, [self](Invocation& inv) -> json {
    auto [p, shown] = self->target(inv);
    return bytesJson(readWhole(p, shown));
  });
  router.add("plugin:fs|read_text_file", Exec::Worker, [self](Invocation& inv) -> json {
    auto [p, shown] = self->target(inv);
    return readWhole(p, shown);
  });
  router.add("plugin:fs|read_text_file_lines", Exec::Worker, [self](Invocation& inv) -> json {
    auto [p, shown] = self->target(inv);
    auto r = std::make_unique<Resource>();
    // "b" reads the bytes unchanged, and "e" closes the file in any program the process later
    // starts.
    r->lines = std::fopen(p.c_str(), "rbe");
    if (!r->lines) throwOs("read", shown, errno);
    return self->addResource(std::move(r));
  });
  // The next line without its line break, or null at the end (the reader is then freed).
  router.add("plugin:fs|read_text_file_lines_next", Exec::Worker, [self](Invocation& inv) -> json {
    const json& ridValue = requireField(inv.args, "rid", inv.command);
    auto r = self->resource(ridValue, inv.command);
    if (!r->lines) throw CommandError("resource is not a line reader");
    std::string line;
    int c = 0;
    while ((c = std::fgetc(r->lines)) != EOF && c != '\n') line.push_back(char(c));
    // Null means that nothing was left to read. An empty line stops at its line break and returns
    // "", and a last line without a break is returned first, with null on the next call.
    if (c == EOF && line.empty()) {
      self->dropResource(ridValue);
      return nullptr;
    }
    // Drops one carriage return, so "a\r\n" gives "a".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  });
}

}  // namespace

void installFsPlugin(Router& router, const PluginContext& host) {
  // install calls shared_from_this, so the plugin must already belong to a shared_ptr. This one is
  // temporary; afterwards the routes own the plugin.
  std::make_shared<FsPlugin>(host.config, host.paths)->install(router);
}

}  // namespace sorvel
