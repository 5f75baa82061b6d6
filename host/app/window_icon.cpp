/*
 * Decodes the built-in PNGs one by one into a list for GTK, leaving out a picture that fails to
 * decode.
 */
#include "window_icon.hpp"

#include "window_icons.h"

namespace sorvel::app {

bool setWindowIcon(GtkWindow* window) {
  GList* icons = nullptr;
  for (std::size_t i = 0; i < sorvel_window_icon_count; ++i) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (!loader) break;
    const auto& icon = sorvel_window_icons[i];
    if (gdk_pixbuf_loader_write(loader, icon.png, icon.size, nullptr) &&
        gdk_pixbuf_loader_close(loader, nullptr)) {
      // The loader owns the picture, so the list takes its own reference; otherwise releasing the
      // loader below would free it.
      if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader))
        icons = g_list_append(icons, g_object_ref(pixbuf));
    } else {
      gdk_pixbuf_loader_close(loader, nullptr);
    }
    g_object_unref(loader);
  }
  if (!icons) return false;
  gtk_window_set_default_icon_list(icons);
  gtk_window_set_icon_list(window, icons);
  g_list_free_full(icons, g_object_unref);
  return true;
}

}  // namespace sorvel::app
