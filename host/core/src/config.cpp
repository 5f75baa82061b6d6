/*
 * Builds the program's fixed configuration in one call: identity, main window, updater settings,
 * and the capability that says which commands the page may call and which files it may reach. The
 * command list is assembled group by group into full route names, while the file scope is a
 * separate list of path patterns. Nothing is read at run time, so a change here takes a rebuild.
 */
#include "sorvel/config.hpp"

#include "sorvel_build_settings.hpp"

namespace sorvel {

namespace {

// Appends one full name per command, so plugin "sql" with "load" becomes "plugin:sql|load". The
// router's handlers are registered under names of this same shape, so both spellings must match to
// the letter.
void addGroup(std::vector<std::string>& out, const char* plugin,
              std::initializer_list<const char*> commands) {
  for (const char* c : commands) out.push_back(std::string("plugin:") + plugin + "|" + c);
}

// A name listed here is a permission and adds no handler by itself. Names are written out one by
// one, with no wildcards, so a new command stays outside the list until it is added.
std::vector<std::string> grantedCommands() {
  std::vector<std::string> p;
  // The groups the program grants for its own use.
  addGroup(p, "sql", {"load", "execute", "select", "close"});
  // These names mirror the routes that the fs plugin installs. They say which operations may be
  // called; the paths they may touch are limited separately by fsScope.
  addGroup(p, "fs",
           {"exists", "mkdir", "open", "read_dir", "read_file", "read_text_file",
            "read_text_file_lines", "read_text_file_lines_next", "remove", "write", "write_file"});
  addGroup(p, "updater", {"check", "download", "install", "download_and_install"});
  addGroup(p, "process", {"exit", "restart"});
  addGroup(p, "path",
           {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
            "resolve_directory"});
  // The window shell's default groups, granted whole.
  addGroup(p, "app",
           {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
            "supports_multiple_windows", "version", "shell_version"});
  addGroup(p, "event", {"emit", "emit_to", "listen", "unlisten"});
  addGroup(p, "image", {"from_bytes", "from_path", "new", "rgba", "size"});
  addGroup(p, "menu",
           {"append",
            "create_default",
            "insert",
            "is_checked",
            "is_enabled",
            "items",
            "new",
            "popup",
            "prepend",
            "remove",
            "remove_at",
            "set_accelerator",
            "set_as_app_menu",
            "set_as_help_menu_for_nsapp",
            "set_as_window_menu",
            "set_as_windows_menu_for_nsapp",
            "set_checked",
            "set_enabled",
            "set_icon",
            "set_text",
            "text"});
  addGroup(p, "resources", {"close"});
  addGroup(p, "tray",
           {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
            "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click",
            "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"});
  addGroup(p, "webview",
           {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"});
  addGroup(
      p, "window",
      {"activity_name",      "available_monitors", "current_monitor", "cursor_position",
       "get_all_windows",    "inner_position",     "inner_size",      "internal_toggle_maximize",
       "is_always_on_top",   "is_closable",        "is_decorated",    "is_enabled",
       "is_focused",         "is_fullscreen",      "is_maximizable",  "is_maximized",
       "is_minimizable",     "is_minimized",       "is_resizable",    "is_visible",
       "monitor_from_point", "outer_position",     "outer_size",      "primary_monitor",
       "scale_factor",       "scene_identifier",   "theme",           "title"});
  return p;
}

}  // namespace

AppConfig buildContext() {
  AppConfig c;
  c.identifier = SORVEL_IDENTIFIER;
  c.productName = "SORVEL Dashboard";
  c.version = SORVEL_VERSION;
  c.description = "SORVEL Dashboard — sistem operasi dapur SPPG untuk Gemalun";
  c.packageName = "sorvel-dash";
  // The initializer is positional, so its values must stay in the order in which WindowConfig
  // declares its fields.
  c.window = WindowConfig{"main", "SORVEL Dashboard", 1440, 900, 1024, 768, "index.html"};
  c.updater.endpoints = {SORVEL_UPDATER_ENDPOINT};
  c.updater.pubkey = SORVEL_UPDATER_PUBKEY;
  c.updater.windowsInstallMode = "passive";
  c.capability.identifier = "default";
  // Repeats the first value given to the window above; rename both together, or the capability no
  // longer names that window.
  c.capability.windows = {"main"};
  c.capability.permissions = grantedCommands();
  // FsPlugin hands these patterns to its FsScope along with the app's local data folder. They name
  // just the photos and backups folders, so other data kept beside them is not listed.
  c.capability.fsScope = {"$APPLOCALDATA/photos/**", "$APPLOCALDATA/backups/**"};
  return c;
}

}  // namespace sorvel
