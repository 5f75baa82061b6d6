/*
 * Registers the commands that exit or restart the host, each calling a callback copied from the
 * context and refusing with an error when that callback is empty.
 */
#include <climits>

#include "sorvel/plugins.hpp"

namespace sorvel {

void installProcessPlugin(Router& router, const PluginContext& host) {
  const ProcessControl process = host.process;
  // The transport ends its loop after the reply; the pools are closed first (Host).
  router.add("plugin:process|exit", Exec::Inline, [process](Invocation& inv) -> json {
    Args args(inv);
    long long code = 0;
    if (const json* v = args.find("code")) {
      // Checked before the narrowing cast to int: 2147483648 is refused, not wrapped. A missing or
      // null `code` skips this and exits with 0.
      if (!v->is_number_integer() || v->get<long long>() < INT_MIN || v->get<long long>() > INT_MAX)
        args.refuse("field `code` must be a 32-bit integer");
      code = v->get<long long>();
    }
    if (!process.exit) throw CommandError("exit is not available in this host");
    process.exit(static_cast<int>(code));
    return nullptr;
  });
  router.add("plugin:process|restart", Exec::Inline, [process](Invocation&) -> json {
    if (!process.restart) throw CommandError("restart is not available in this host");
    process.restart();
    return nullptr;
  });
}

}  // namespace sorvel
