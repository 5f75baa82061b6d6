#pragma once
#include <functional>

namespace sorvel {

// What the process plugin asks of the transport that owns the event loop.
struct ProcessControl {
  std::function<void(int code)> exit;  // end the loop, then exit with code
  std::function<void()> restart;       // start a new instance, then exit 0
};

}  // namespace sorvel
