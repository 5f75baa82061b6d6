#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "sorvel/acl.hpp"
#include "sorvel/json.hpp"

namespace sorvel {

// Sends one event on a channel the page passed as an argument. Transports make it
// safe to call from any thread (the window marshals to its main thread).
using EventSink = std::function<void(std::uint64_t channel, const json& payload)>;

// One host command call as a transport hands it over.
struct Invocation {
  std::string command;
  json args = json::object();
  std::string body;                            // raw request body (write_file)
  std::map<std::string, std::string> headers;  // lower-case names; `path` already decoded
  EventSink emit;

  // Parses the arguments' JSON text; empty text means {}.
  // Throws CommandError with a clear text on bad JSON or a non-object.
  static Invocation fromJsonText(std::string command, std::string_view argsText);
};

// A value its handler already wrote as JSON text: a large select reply is encoded once,
// straight from the rows, instead of through a tree of values.
struct JsonText {
  std::string text;
};

// One reply: a JSON value (or its text), or a plain-text refusal.
struct Reply {
  bool ok = true;
  json value;
  std::string error;
  std::optional<std::string> text;  // the value as JSON text; `value` is then null

  static Reply success(json v = nullptr) { return Reply{true, std::move(v), {}, std::nullopt}; }
  static Reply success(JsonText t) { return Reply{true, nullptr, {}, std::move(t.text)}; }
  static Reply refusal(std::string text) {
    return Reply{false, nullptr, std::move(text), std::nullopt};
  }
  // The value as a tree, read back from its text when the handler wrote one.
  json parsedValue() const;
  // The reply as one JSON text: {"ok":true,"value":…} or {"ok":false,"error":"…"}.
  std::string envelope() const&;
  // The same, written around the value's own text where there is one (no copy of a large
  // reply).
  std::string envelope() &&;
};

// Thrown by handlers to refuse with a plain text. The text is kept whole (what() would
// stop at a NUL byte taken from the page's input).
class CommandError : public std::runtime_error {
 public:
  explicit CommandError(const std::string& text) : std::runtime_error(text), text_(text) {}
  explicit CommandError(const char* text) : CommandError(std::string(text)) {}
  const std::string& text() const noexcept { return text_; }

 private:
  std::string text_;
};

// Deepest nesting of arrays and objects taken from outside. Values are walked recursively
// when they are bound or written back, so a deeper one could exhaust a thread's stack.
inline constexpr std::size_t kMaxJsonDepth = 256;

// True when the JSON text nests arrays and objects deeper than `limit` (strings skipped).
// Reads the text once without recursion, so it is safe on any input.
bool jsonNestsDeeper(std::string_view text, std::size_t limit = kMaxJsonDepth);

// Parses JSON text from outside. Invalid JSON gives a discarded value; JSON nested deeper
// than kMaxJsonDepth is refused with "<lead>: nested deeper than 256 levels".
json parseOutsideJson(std::string_view text, const std::string& lead);

// Where a command runs: on the dispatching (main) thread, or on the worker pool.
enum class Exec { Inline, Worker };

using Handler = std::function<json(Invocation&)>;
using TextHandler = std::function<JsonText(Invocation&)>;

class Router {
 public:
  explicit Router(Acl acl, std::size_t workers = 4);
  ~Router();
  Router(const Router&) = delete;
  Router& operator=(const Router&) = delete;

  void add(const std::string& name, Exec exec, Handler handler);
  // A command whose handler writes its reply's JSON text itself.
  void addText(const std::string& name, Exec exec, TextHandler handler);

  // Checks the ACL, then runs the handler on the calling thread.
  Reply call(Invocation inv);

  // Inline commands run now; worker commands on the pool. `done` is called on the
  // thread that finished the command.
  void dispatch(Invocation inv, std::function<void(Reply)> done);

  // Stops taking work, finishes queued commands and joins the pool.
  void shutdown();

  bool has(const std::string& name) const { return routes_.count(name) != 0; }
  const Acl& acl() const { return acl_; }

 private:
  struct Route {
    Exec exec;
    Handler handler;
    TextHandler textHandler;
  };
  Reply run(const Route& route, Invocation& inv);
  void workerLoop();

  Acl acl_;
  std::unordered_map<std::string, Route> routes_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

// "invalid args for command <command>: <why>", the one form of every argument refusal.
[[noreturn]] void refuseArgs(const std::string& command, const std::string& why);

// Reads one command's arguments by field and type; a missing or mistyped field is refused
// with the field's name and the type it must have.
class Args {
 public:
  Args(const json& args, const std::string& command) : args_(args), command_(command) {}
  explicit Args(const Invocation& inv) : Args(inv.args, inv.command) {}

  [[noreturn]] void refuse(const std::string& why) const { refuseArgs(command_, why); }
  // The field, which must be present (null counts as present).
  const json& field(const char* name) const;
  // The field when present and not null, else nullptr.
  const json* find(const char* name) const;
  std::string string(const char* name) const;
  std::string optionalString(const char* name, std::string fallback = {}) const;
  bool optionalBool(const char* name, bool fallback = false) const;
  long long integer(const char* name) const;

 private:
  [[noreturn]] void mistyped(const char* name, const char* type, const json& v) const;

  const json& args_;
  const std::string& command_;
};

// The same readers as free functions.
const json& requireField(const json& args, const char* name, const std::string& command);
std::string requireString(const json& args, const char* name, const std::string& command);
std::string optionalString(const json& args, const char* name, const std::string& command,
                           std::string fallback = {});
bool optionalBool(const json& args, const char* name, const std::string& command,
                  bool fallback = false);

// JSON text of a value that is always valid: invalid UTF-8 is replaced.
std::string dumpJson(const json& v);

// Text taken from outside as it may appear inside a refusal: a NUL byte shows as \0.
std::string printable(std::string_view text);

}  // namespace sorvel
