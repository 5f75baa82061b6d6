/*
 * Keeps the table of host commands and runs them, turning JSON arguments into an Invocation and
 * results or exceptions into a Reply. `dispatch` checks the access list, finds the route, then
 * runs it on the calling thread or queues it for the worker threads, while `call` runs it on the
 * calling thread whatever its Exec. A mutex guards the queue and the stop flag but not the route
 * table, so commands must be added before requests arrive. Shutdown lets the workers finish what
 * is queued and joins them.
 */
#include "sorvel/router.hpp"

#include <exception>
#include <utility>

namespace sorvel {

// Invalid UTF-8 is written as the replacement character; the default handler would throw in the
// middle of building a reply.
std::string dumpJson(const json& v) {
  return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Shows a NUL byte as the two characters \0, so a message is not cut short where it is read as a C
// string.
std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\0')
      out += "\\0";
    else
      out.push_back(c);
  }
  return out;
}

// Counts open brackets without parsing, so text that nests too deep is refused before a value is
// built from it. With limit 2, "[[[" returns true at the third bracket, while "[][][]" stays at
// depth 1.
bool jsonNestsDeeper(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string and brackets inside strings
      // stay uncounted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

// Bad syntax does not throw: it yields a discarded value, which the caller must test with
// `is_discarded()`. Excess nesting does throw, with `lead` opening the message.
json parseOutsideJson(std::string_view text, const std::string& lead) {
  if (jsonNestsDeeper(text))
    throw CommandError(lead + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  return json::parse(text, nullptr, false);
}

Invocation Invocation::fromJsonText(std::string command, std::string_view argsText) {
  Invocation inv;
  inv.command = std::move(command);
  // Blank text and a literal null both mean "no arguments" and keep the default `args`; an array
  // or a bare value is refused.
  if (argsText.find_first_not_of(" \t\r\n") == std::string_view::npos) return inv;
  json parsed = parseOutsideJson(argsText, "invalid args for command " + inv.command);
  if (parsed.is_discarded()) refuseArgs(inv.command, "not valid JSON");
  if (parsed.is_null()) return inv;
  if (!parsed.is_object()) refuseArgs(inv.command, "expected a JSON object");
  inv.args = std::move(parsed);
  return inv;
}

json Reply::parsedValue() const { return text ? json::parse(*text) : value; }

namespace {
constexpr std::string_view kValueHead = "{\"ok\":true,\"value\":";
}

// A text result is pasted in unparsed, so it must already be valid JSON or the whole envelope is
// broken.
std::string Reply::envelope() const& {
  if (!ok) return "{\"ok\":false,\"error\":" + dumpJson(json(error)) + "}";
  if (!text) return std::string(kValueHead) + dumpJson(value) + "}";
  std::string out;
  out.reserve(kValueHead.size() + text->size() + 1);
  out.append(kValueHead).append(*text).push_back('}');
  return out;
}

// For a reply that is no longer needed: wraps the text in its own buffer instead of copying it to
// a second string. Errors and plain values take the copying overload.
std::string Reply::envelope() && {
  if (!ok || !text) return std::as_const(*this).envelope();
  std::string out = std::move(*text);
  text.reset();
  out.insert(0, kValueHead);
  out.push_back('}');
  return out;
}

Router::Router(Acl acl, std::size_t workers) : acl_(std::move(acl)) {
  // With no worker, queued commands would wait forever.
  if (workers == 0) workers = 1;
  for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
}

Router::~Router() { shutdown(); }

void Router::add(const std::string& name, Exec exec, Handler handler) {
  // One of the two handler slots stays null, and `run` chooses by that. Adding a name again
  // replaces its route.
  routes_[name] = Route{exec, std::move(handler), nullptr};
}

void Router::addText(const std::string& name, Exec exec, TextHandler handler) {
  routes_[name] = Route{exec, nullptr, std::move(handler)};
}

Reply Router::run(const Route& route, Invocation& inv) {
  // Nothing a handler throws may cross into the transport.
  try {
    if (route.textHandler) return Reply::success(route.textHandler(inv));
    return Reply::success(route.handler(inv));
  } catch (const CommandError& e) {
    // The order of the catch clauses matters: json::exception derives from std::exception, and
    // behind it would lose the "invalid args" wording.
    return Reply::refusal(e.text());
  } catch (const json::exception& e) {
    return Reply::refusal("invalid args for command " + inv.command + ": " + e.what());
  } catch (const std::exception& e) {
    return Reply::refusal(e.what());
  } catch (...) {
    return Reply::refusal("command " + inv.command + " failed");
  }
}

Reply Router::call(Invocation inv) {
  // The access check comes before the lookup, so a command that is not allowed gets the same kind
  // of refusal whether or not it exists.
  if (!acl_.allows(inv.command)) return Reply::refusal(Acl::refusal(inv.command));
  auto it = routes_.find(inv.command);
  if (it == routes_.end()) return Reply::refusal("command " + inv.command + " not found");
  return run(it->second, inv);
}

// `done` runs on the calling thread for refusals and inline commands, and on a worker thread for
// queued ones, so it must cope with both.
void Router::dispatch(Invocation inv, std::function<void(Reply)> done) {
  if (!acl_.allows(inv.command)) return done(Reply::refusal(Acl::refusal(inv.command)));
  auto it = routes_.find(inv.command);
  if (it == routes_.end()) return done(Reply::refusal("command " + inv.command + " not found"));
  // A queued job keeps this pointer, so the route must stay in the table until the job has run.
  const Route* route = &it->second;
  if (route->exec == Exec::Inline) return done(run(*route, inv));
  {
    std::lock_guard lock(mu_);
    if (stopping_) return done(Reply::refusal("host is shutting down"));
    queue_.emplace_back([this, route, inv = std::move(inv), done = std::move(done)]() mutable {
      done(run(*route, inv));
    });
  }
  cv_.notify_one();
}

void Router::workerLoop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Woken with an empty queue means stopping. While jobs remain the loop goes on, so accepted
      // commands still get their reply during shutdown.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // Run outside the lock, so other workers and new dispatches are not held up by a slow command.
    job();
  }
}

// A repeated call returns early once the workers are gone, which lets the destructor follow an
// explicit shutdown. Must not be called from a handler on a worker, as a thread cannot join
// itself.
void Router::shutdown() {
  {
    std::lock_guard lock(mu_);
    if (stopping_ && workers_.empty()) return;
    stopping_ = true;
  }
  cv_.notify_all();
  for (auto& t : workers_)
    if (t.joinable()) t.join();
  workers_.clear();
}

void refuseArgs(const std::string& command, const std::string& why) {
  throw CommandError("invalid args for command " + command + ": " + why);
}

void Args::mistyped(const char* name, const char* type, const json& v) const {
  refuse(std::string("field `") + name + "` must be " + type + ", got " + v.type_name());
}

// A field that is present but null is returned as it is; `find` treats the same field as absent.
const json& Args::field(const char* name) const {
  auto it = args_.find(name);
  if (it == args_.end()) refuse(std::string("missing field `") + name + "`");
  return *it;
}

const json* Args::find(const char* name) const {
  auto it = args_.find(name);
  return it == args_.end() || it->is_null() ? nullptr : &*it;
}

std::string Args::string(const char* name) const {
  const json& v = field(name);
  if (!v.is_string()) mistyped(name, "a string", v);
  return v.get<std::string>();
}

std::string Args::optionalString(const char* name, std::string fallback) const {
  const json* v = find(name);
  if (!v) return fallback;
  if (!v->is_string()) mistyped(name, "a string", *v);
  return v->get<std::string>();
}

bool Args::optionalBool(const char* name, bool fallback) const {
  const json* v = find(name);
  if (!v) return fallback;
  if (!v->is_boolean()) mistyped(name, "a boolean", *v);
  return v->get<bool>();
}

long long Args::integer(const char* name) const {
  const json& v = field(name);
  // A number written as 3.0 is refused too, since JSON parsing stores it as floating point.
  if (!v.is_number_integer()) refuse(std::string("field `") + name + "` must be an integer");
  return v.get<long long>();
}

const json& requireField(const json& args, const char* name, const std::string& command) {
  return Args(args, command).field(name);
}

std::string requireString(const json& args, const char* name, const std::string& command) {
  return Args(args, command).string(name);
}

std::string optionalString(const json& args, const char* name, const std::string& command,
                           std::string fallback) {
  return Args(args, command).optionalString(name, std::move(fallback));
}

bool optionalBool(const json& args, const char* name, const std::string& command, bool fallback) {
  return Args(args, command).optionalBool(name, fallback);
}

}  // namespace sorvel
