/*
 * Finds, downloads and installs a new version of the running program. check asks the endpoints for
 * a release manifest and, when it offers a higher version for this target, stores the address and
 * signature as a pending entry under a new rid. download fetches that entry's file and keeps the
 * bytes only once their signature matches the configured public key; install writes those bytes
 * beside the executable and renames them over it. The calls therefore go check, download, install,
 * tied together by the rid. The pending entries are shared between worker calls under mu_, which
 * is not held during network or file work.
 */
#include "sorvel/updater_plugin.hpp"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>

#include "sorvel/plugins.hpp"
#include "sorvel/semver.hpp"

namespace sorvel {

namespace {

constexpr std::size_t kMaxManifestBytes = 1 << 20;
// Allows 1 GiB, and the whole download is held in memory until it is installed or its entry is
// dropped.
constexpr std::size_t kMaxDownloadBytes = std::size_t{1} << 30;
constexpr std::size_t kMaxPending = 8;

bool isHttps(const std::string& url) {
  return url.size() > 8 &&
         (url.compare(0, 8, "https://") == 0 || url.compare(0, 8, "HTTPS://") == 0);
}

struct CurlFree {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// State shared by httpsGet and curl's write callback. The two error flags record why onWrite
// stopped, since curl reports both cases as the same write error.
struct Transfer {
  std::string body;
  std::size_t limit = 0;
  bool tooLarge = false;
  bool badStatus = false;
  bool started = false;
  CURL* curl = nullptr;
  std::function<void(std::optional<std::uint64_t>)> onStart;
  std::function<void(std::size_t)> onChunk;
};

long statusOf(CURL* curl) {
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

// Reports the start once, before the first chunk. curl gives -1 when the server sent no length,
// which is passed on as nullopt.
void announce(Transfer& t) {
  if (t.started) return;
  t.started = true;
  curl_off_t length = -1;
  curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (t.onStart)
    t.onStart(length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length))
                          : std::nullopt);
}

std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::size_t n = size * count;
  long status = statusOf(t.curl);
  // An error page is not an update: stop before reporting any of it.
  if (status < 200 || status > 299) {
    t.badStatus = true;
    // Returning fewer bytes than were offered makes curl abort the transfer.
    return 0;
  }
  // Checked before appending, so the body never grows past the limit: with a limit of 1048576 and
  // 1048000 bytes held, a chunk of 1000 is refused.
  if (t.body.size() + n > t.limit) {
    t.tooLarge = true;
    return 0;
  }
  announce(t);
  t.body.append(data, n);
  if (t.onChunk) t.onChunk(n);
  return n;
}

// GET over HTTPS only, with the peer's certificate and name always verified.
std::string httpsGet(const std::string& url, const std::string& caBundle, std::size_t limit,
                     long* statusOut, std::function<void(std::optional<std::uint64_t>)> onStart,
                     std::function<void(std::size_t)> onChunk) {
  // curl's global setup must happen once, while requests may start on several worker threads.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
  if (!curl) throw CommandError("could not start a network request");
  Transfer t;
  t.limit = limit;
  t.curl = curl.get();
  t.onStart = std::move(onStart);
  t.onChunk = std::move(onChunk);
  char errbuf[CURL_ERROR_SIZE] = {0};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  // Redirects are followed, at most 5, but one that leads away from HTTPS fails the request.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caBundle.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caBundle.c_str());
  // Keeps curl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // Gives up when less than 1 byte per second arrives for 60 seconds. There is no limit on the
  // total time, so a large but steady download can finish.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "sorvel-dash-updater");
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onWrite);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  CURLcode rc = curl_easy_perform(c);
  long status = statusOf(c);
  if (statusOut) *statusOut = status;
  // The flags are examined before rc, because both leave rc as a write error that would hide the
  // real cause.
  if (t.tooLarge) throw CommandError("the update server sent more data than allowed");
  // An error answer without a body never reaches onWrite, so the status is checked here as well.
  if (t.badStatus || (rc == CURLE_OK && (status < 200 || status > 299)))
    throw CommandError("the update server answered with HTTP status " + std::to_string(status));
  if (rc != CURLE_OK)
    throw CommandError(std::string("network error: ") +
                       (errbuf[0] ? errbuf : curl_easy_strerror(rc)));
  announce(t);  // an empty body still starts
  return std::move(t.body);
}

std::string randomHex() {
  std::random_device rd;
  std::uint64_t v = (std::uint64_t{rd()} << 32) ^ rd();
  // Holds 16 hex digits and the terminating zero.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::uint64_t ridArg(const Invocation& inv) {
  Args args(inv);
  const json& v = args.field("rid");
  // Reading as a signed number also refuses values from 2^63 up, which turn negative.
  if (!v.is_number_integer() || v.get<long long>() < 0) args.refuse("`rid` must be a number");
  return v.get<std::uint64_t>();
}

// "__CHANNEL__:<id>" as the page's Channel serialises.
std::function<void(const json&)> channelArg(const Invocation& inv) {
  Args args(inv);
  const json& v = args.field("onEvent");
  static constexpr std::string_view kPrefix = "__CHANNEL__:";
  std::string_view s = v.is_string() ? std::string_view(v.get_ref<const std::string&>()) : "";
  // The min keeps substr from throwing when the text is shorter than the prefix.
  std::string_view digits = s.substr(std::min(s.size(), kPrefix.size()));
  // At most 19 digits are accepted: the largest such number, 9999999999999999999, is below 2^64,
  // so stoull cannot overflow. "__CHANNEL__:42" gives 42.
  if (s.substr(0, kPrefix.size()) != kPrefix || digits.empty() || digits.size() > 19 ||
      digits.find_first_not_of("0123456789") != digits.npos)
    args.refuse("`onEvent` must be a channel");
  std::uint64_t id = std::stoull(std::string(digits));
  // Copied into the returned function, which therefore does not depend on the invocation staying
  // alive.
  EventSink sink = inv.emit;
  return [sink, id](const json& payload) {
    if (sink) sink(id, payload);
  };
}

}  // namespace

// A bad key does not stop construction: key_ stays empty and download later fails with the stored
// text.
Updater::Updater(UpdaterOptions options) : options_(std::move(options)) {
  try {
    auto text = base64Decode(options_.pubkey);
    if (!text) throw std::runtime_error("the updater's public key is not valid Base64");
    key_ = MinisignPublicKey::parse(*text);
  } catch (const std::exception& e) {
    keyError_ = e.what();  // every install is refused; the program still runs
  }
}

// Returns null when nothing newer is offered, otherwise the details with the rid that the later
// calls need.
json Updater::check() {
  auto current = SemVer::parse(options_.currentVersion);
  if (!current)
    throw CommandError("the program's own version is invalid: " + options_.currentVersion);
  if (options_.endpoints.empty()) throw CommandError("Updater does not have any endpoints set.");
  std::string lastError;
  // Only an address without HTTPS or a failed request leads on to the next endpoint. Once one has
  // answered, a faulty manifest is an error and the others are not asked.
  for (const std::string& endpoint : options_.endpoints) {
    if (!isHttps(endpoint)) {
      lastError = "the update endpoint must use HTTPS: " + endpoint;
      continue;
    }
    long status = 0;
    std::string body;
    try {
      body = httpsGet(endpoint, options_.caBundle, kMaxManifestBytes, &status, nullptr, nullptr);
    } catch (const CommandError& e) {
      lastError = e.what();
      continue;
    }
    if (status == 204) return nullptr;  // the server says: nothing newer
    // Too deep a manifest counts as invalid: its raw JSON is written back to the page.
    json manifest =
        jsonNestsDeeper(body) ? json(json::value_t::discarded) : json::parse(body, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object())
      throw CommandError("Could not fetch a valid release JSON from the remote");
    auto vit = manifest.find("version");
    if (vit == manifest.end() || !vit->is_string())
      throw CommandError("the `version` field was not set on the updater response");
    std::string versionText = vit->get<std::string>();
    // Accepts a leading v, so "v1.4.0" is read as "1.4.0"; the stripped form is also what the page
    // receives.
    if (!versionText.empty() && versionText[0] == 'v') versionText.erase(0, 1);
    auto offered = SemVer::parse(versionText);
    if (!offered)
      throw CommandError("the updater response has an invalid version: " + vit->get<std::string>());
    // Never a downgrade, never the same version again.
    if (compare(*offered, *current) <= 0) return nullptr;

    auto pit = manifest.find("platforms");
    const json* entry = nullptr;
    if (pit != manifest.end() && pit->is_object()) {
      auto eit = pit->find(options_.target);
      if (eit != pit->end() && eit->is_object()) entry = &*eit;
    }
    if (!entry)
      throw CommandError("the platform `" + options_.target +
                         "` was not found in the response `platforms` object");
    // Both fields are required now, so that a pending entry cannot lack what download needs.
    for (const char* field : {"url", "signature"}) {
      auto f = entry->find(field);
      if (f == entry->end() || !f->is_string() || f->get_ref<const std::string&>().empty())
        throw CommandError(std::string("the `") + field +
                           "` field was not set on the updater response");
    }
    Pending p;
    p.version = versionText;
    p.url = (*entry)["url"].get<std::string>();
    p.signature = (*entry)["signature"].get<std::string>();
    if (!isHttps(p.url)) throw CommandError("the update download address must use HTTPS: " + p.url);

    // Optional fields: a missing one, or one that is not a string, becomes null.
    auto text = [&](const char* name) -> json {
      auto it = manifest.find(name);
      return it != manifest.end() && it->is_string() ? *it : json(nullptr);
    };
    std::uint64_t rid;
    {
      std::lock_guard lock(mu_);
      // Each successful check takes a new number, even for the same release. Beyond 8 entries some
      // are erased from the front of the container, and their rids become invalid.
      rid = nextRid_++;
      pending_[rid] = std::move(p);
      while (pending_.size() > kMaxPending) pending_.erase(pending_.begin());
    }
    return json{{"rid", rid},
                {"currentVersion", options_.currentVersion},
                {"version", versionText},
                {"date", text("pub_date")},
                {"body", text("notes")},
                {"rawJson", manifest}};
  }
  // Reached only when no endpoint gave an answer; the page sees the last failure.
  throw CommandError(lastError);
}

// Returns a copy, so the caller can work for minutes without holding the lock. Downloaded bytes
// sit behind a shared pointer and are not copied along.
Updater::Pending Updater::pending(std::uint64_t rid) {
  std::lock_guard lock(mu_);
  auto it = pending_.find(rid);
  if (it == pending_.end())
    throw CommandError("resource id " + std::to_string(rid) + " is invalid");
  return it->second;
}

void Updater::download(std::uint64_t rid, const std::function<void(const json&)>& emit) {
  Pending p = pending(rid);
  // Checked before the request, so nothing is fetched that could not be verified.
  if (!key_) throw CommandError(keyError_);
  auto send = [&](const json& event) {
    if (emit) emit(event);
  };
  std::string bytes = httpsGet(
      p.url, options_.caBundle, kMaxDownloadBytes, nullptr,
      [&](std::optional<std::uint64_t> length) {
        json data = json::object();
        if (length) data["contentLength"] = *length;
        send(json{{"event", "Started"}, {"data", data}});
      },
      [&](std::size_t n) {
        send(json{{"event", "Progress"}, {"data", {{"chunkLength", n}}}});
      });
  // Says only that the transfer has ended; the signature is checked after this, and the call can
  // still fail.
  send(json{{"event", "Finished"}});

  auto signatureText = base64Decode(p.signature);
  if (!signatureText) throw CommandError("the update's signature is not valid Base64");
  try {
    minisignVerify(*key_, *signatureText, bytes);
  } catch (const std::runtime_error& e) {
    throw CommandError(e.what());
  }
  std::lock_guard lock(mu_);
  // Looked up again, because later checks may have pushed the entry out during the download.
  auto it = pending_.find(rid);
  if (it == pending_.end())
    throw CommandError("resource id " + std::to_string(rid) + " is invalid");
  // Set only after minisignVerify has returned without throwing; install relies on this as its
  // proof of verification.
  it->second.verified = std::make_shared<const std::string>(std::move(bytes));
}

void Updater::install(std::uint64_t rid) {
  Pending p = pending(rid);
  if (!p.verified) throw CommandError("the update has not been downloaded and verified yet");
  installBytes(*p.verified);
}

// Writes a new file in full and then renames it over the program, so the path leads to either the
// old or the new program and never to half of one.
void Updater::installBytes(const std::string& bytes) {
  const fs::path& exe = options_.executable;
  const std::string refusal =
      "cannot install the update: the program file " + exe.string() +
      " is not a single writable file; install the new version with the system's package manager";
  if (exe.empty() || !exe.is_absolute()) throw CommandError(refusal);
  // Only a Linux program may replace the program.
  if (bytes.size() < 4 || bytes.compare(0, 4,
                                        "\x7f"
                                        "ELF") != 0)
    throw CommandError("the downloaded update is not a Linux program; nothing was installed");
  struct stat st {};
  // lstat does not follow links, so a symbolic link is refused; the rename would replace the link
  // and not its target. The directory must be writable too, since the temporary file is created
  // there.
  if (::lstat(exe.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(exe.c_str(), W_OK) != 0 ||
      ::access(exe.parent_path().c_str(), W_OK) != 0)
    throw CommandError(refusal);

  // Stays in the program's own directory because a rename cannot cross file systems. For
  // /opt/app/dash the name has the form /opt/app/.dash.<16 hex digits>.part.
  fs::path tmp = exe.parent_path() / ("." + exe.filename().string() + "." + randomHex() + ".part");
  // O_EXCL fails if the name already exists, so an existing file is never overwritten.
  int fd =
      ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 07777);
  if (fd < 0) throw CommandError(refusal);
  // Always throws, so callers do not continue after it. The error number is passed by value
  // because close and unlink may change errno.
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(tmp.c_str());
    throw CommandError("cannot install the update: " + std::string(std::strerror(err)) +
                       "; the program was left unchanged");
  };
  std::string_view rest = bytes;
  while (!rest.empty()) {
    // A write may take only part of the data: if 4096 of 10000 bytes are written, the next round
    // starts with the remaining 5904.
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  // The mode given to open is reduced by the umask, for example 0755 to 0700 under 077, so it is
  // set again here. The fsync puts the content on disk before the rename makes it the program.
  if (::fchmod(fd, st.st_mode & 07777) != 0 || ::fsync(fd) != 0) fail(errno);
  // close can still report a write error. The descriptor must not be closed a second time, so this
  // case does not go through fail.
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    throw CommandError("cannot install the update: " + std::string(std::strerror(err)) +
                       "; the program was left unchanged");
  }
  if (::rename(tmp.c_str(), exe.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    throw CommandError("cannot install the update: " + std::string(std::strerror(err)) +
                       "; the program was left unchanged");
  }
  // Syncing the directory makes the rename itself last through a power loss. Errors are ignored,
  // as the new program is already in place.
  int dir = ::open(exe.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void Updater::addRoutes(Router& router) {
  // Needs an Updater already owned by a shared_ptr. Each route holds a copy, which keeps the
  // object alive as long as the routes exist.
  auto self = shared_from_this();
  router.add("plugin:updater|check", Exec::Worker, [self](Invocation&) { return self->check(); });
  router.add("plugin:updater|download", Exec::Worker, [self](Invocation& inv) -> json {
    self->download(ridArg(inv), channelArg(inv));
    return nullptr;
  });
  router.add("plugin:updater|install", Exec::Worker, [self](Invocation& inv) -> json {
    self->install(ridArg(inv));
    return nullptr;
  });
  // On Linux the interface restarts the program after the reply.
  router.add("plugin:updater|download_and_install", Exec::Worker, [self](Invocation& inv) -> json {
    std::uint64_t rid = ridArg(inv);
    // Throws when the download or its verification fails, so install is not reached.
    self->download(rid, channelArg(inv));
    self->install(rid);
    return nullptr;
  });
}

void installUpdaterPlugin(Router& router, const PluginContext& host) {
  const AppConfig& config = host.config;
  const HostPaths& paths = host.paths;
  UpdaterOptions o;
  o.endpoints = config.updater.endpoints;
  o.pubkey = config.updater.pubkey;
  o.currentVersion = config.version;
  o.executable = paths.executable;
  // Inside an AppImage the running file is in a read-only mount; the image is the program.
  if (const char* image = std::getenv("APPIMAGE"); image && fs::path(image).is_absolute())
    o.executable = image;
  // The local pointer ends here; the handlers given to the router are the remaining owners.
  std::make_shared<Updater>(std::move(o))->addRoutes(router);
}

}  // namespace sorvel
