#pragma once
// Owning handles for GLib and WebKit references, so every reference the window takes is
// released on every path, exceptions included.
#include <glib-object.h>
#include <webkit2/webkit2.h>

#include <memory>

namespace sorvel::app {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct GBytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
struct UserScriptUnref {
  void operator()(WebKitUserScript* script) const { webkit_user_script_unref(script); }
};
struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};

// Holds one reference of a GObject: adopt a new object, or ref() a borrowed one.
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;
template <class T>
GObjectPtr<T> ref(T* object) {
  return GObjectPtr<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;
using UserScriptPtr = std::unique_ptr<WebKitUserScript, UserScriptUnref>;
using GCharPtr = std::unique_ptr<gchar, GFree>;

}  // namespace sorvel::app
