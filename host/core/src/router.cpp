#include "sorvel/router.hpp"

#include <exception>

namespace sorvel {

std::string dumpJson(const json& v) {
  return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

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

bool jsonNestsDeeper(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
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

json parseOutsideJson(std::string_view text, const std::string& lead) {
  if (jsonNestsDeeper(text))
    throw CommandError(lead + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  return json::parse(text, nullptr, false);
}

Invocation Invocation::fromJsonText(std::string command, std::string_view argsText) {
  Invocation inv;
  inv.command = std::move(command);
  if (argsText.find_first_not_of(" \t\r\n") == std::string_view::npos) return inv;
  json parsed = parseOutsideJson(argsText, "invalid args for command " + inv.command);
  if (parsed.is_discarded())
    throw CommandError("invalid args for command " + inv.command + ": not valid JSON");
  if (parsed.is_null()) return inv;
  if (!parsed.is_object())
    throw CommandError("invalid args for command " + inv.command + ": expected a JSON object");
  inv.args = std::move(parsed);
  return inv;
}

std::string Reply::envelope() const {
  // Written directly so a large select reply is not copied into a wrapper object.
  if (ok) return "{\"ok\":true,\"value\":" + dumpJson(value) + "}";
  return "{\"ok\":false,\"error\":" + dumpJson(json(error)) + "}";
}

Router::Router(Acl acl, std::size_t workers) : acl_(std::move(acl)) {
  if (workers == 0) workers = 1;
  for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
}

Router::~Router() { shutdown(); }

void Router::add(const std::string& name, Exec exec, Handler handler) {
  routes_[name] = Route{exec, std::move(handler)};
}

Reply Router::run(const Route& route, Invocation& inv) {
  // Nothing a handler throws may cross into the transport.
  try {
    return Reply::success(route.handler(inv));
  } catch (const CommandError& e) {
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
  if (!acl_.allows(inv.command)) return Reply::refusal(Acl::refusal(inv.command));
  auto it = routes_.find(inv.command);
  if (it == routes_.end()) return Reply::refusal("command " + inv.command + " not found");
  return run(it->second, inv);
}

void Router::dispatch(Invocation inv, std::function<void(Reply)> done) {
  if (!acl_.allows(inv.command)) return done(Reply::refusal(Acl::refusal(inv.command)));
  auto it = routes_.find(inv.command);
  if (it == routes_.end()) return done(Reply::refusal("command " + inv.command + " not found"));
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
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job();
  }
}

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

static std::string typeName(const json& v) { return v.type_name(); }

const json& requireField(const json& args, const char* name, const std::string& command) {
  auto it = args.find(name);
  if (it == args.end())
    throw CommandError("invalid args for command " + command + ": missing field `" + name + "`");
  return *it;
}

std::string requireString(const json& args, const char* name, const std::string& command) {
  const json& v = requireField(args, name, command);
  if (!v.is_string())
    throw CommandError("invalid args for command " + command + ": field `" + name +
                       "` must be a string, got " + typeName(v));
  return v.get<std::string>();
}

std::string optionalString(const json& args, const char* name, const std::string& command,
                           std::string fallback) {
  auto it = args.find(name);
  if (it == args.end() || it->is_null()) return fallback;
  if (!it->is_string())
    throw CommandError("invalid args for command " + command + ": field `" + name +
                       "` must be a string, got " + typeName(*it));
  return it->get<std::string>();
}

bool optionalBool(const json& args, const char* name, const std::string& command, bool fallback) {
  auto it = args.find(name);
  if (it == args.end() || it->is_null()) return fallback;
  if (!it->is_boolean())
    throw CommandError("invalid args for command " + command + ": field `" + name +
                       "` must be a boolean, got " + typeName(*it));
  return it->get<bool>();
}

}  // namespace sorvel
