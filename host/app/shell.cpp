#include "shell.hpp"

#include <libsoup/soup.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "dev_proxy.hpp"
#include "shell_logic.hpp"
#include "window_icon.hpp"

namespace sorvel::app {

namespace fs = std::filesystem;

namespace {

const char kTextType[] = "text/plain; charset=utf-8";
const char kJsonType[] = "application/json";

struct MainThreadJob {
  std::function<void()> fn;
};

// Answers one request of the own scheme. `mime` may carry parameters.
void finishRequest(WebKitURISchemeRequest* request, int status, const std::string& mime,
                   GInputStream* stream, gint64 size, bool noStore) {
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  std::string type = mime.substr(0, mime.find(';'));
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", mime.c_str());
  soup_message_headers_replace(headers, "Cache-Control", noStore ? "no-store" : "no-cache");
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

void finishRequest(WebKitURISchemeRequest* request, int status, const std::string& mime,
                   std::string bytes, bool noStore) {
  auto* owned = new std::string(std::move(bytes));
  GBytes* data = g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
  gint64 size = static_cast<gint64>(g_bytes_get_size(data));
  g_bytes_unref(data);
  finishRequest(request, status, mime, stream, size, noStore);
  g_object_unref(stream);
}

void finishWithReply(WebKitURISchemeRequest* request, const Reply& reply) {
  finishRequest(request, 200, kJsonType, reply.envelope(), true);
}

std::string readAll(GInputStream* in) {
  std::string out;
  if (!in) return out;
  char buf[64 * 1024];
  for (;;) {
    gssize n = g_input_stream_read(in, buf, sizeof buf, nullptr, nullptr);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

void replyToScript(JSCContext* context, WebKitScriptMessageReply* reply, const std::string& text) {
  JSCValue* value = jsc_value_new_string(context, text.c_str());
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

const char* uriOf(WebKitWebView* view) {
  const char* uri = view ? webkit_web_view_get_uri(view) : nullptr;
  return uri ? uri : "";
}

}  // namespace

void onMainThread(std::function<void()> fn) {
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        static_cast<MainThreadJob*>(data)->fn();
        return G_SOURCE_REMOVE;
      },
      new MainThreadJob{std::move(fn)},
      [](gpointer data) { delete static_cast<MainThreadJob*>(data); });
}

Shell::Shell(const AppConfig& config, const EmbeddedTable& files, Host& host,
             std::function<void()> closed)
    : config_(config), files_(files), host_(host), closed_(std::move(closed)) {}

void Shell::open() {
  WebKitWebContext* context = createContext();
  WebKitUserContentManager* content = createContentManager();
  WebKitSettings* settings = createSettings();

  GtkWidget* view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                              content, "settings", settings, nullptr));
  g_object_unref(context);
  g_object_unref(content);
  g_object_unref(settings);
  if (!view) throw std::runtime_error("the web view could not be created");
  view_ = WEBKIT_WEB_VIEW(view);
  connectViewSignals(view_);
  g_signal_connect(
      view_, "web-process-terminated",
      G_CALLBACK(+[](WebKitWebView* v, WebKitWebProcessTerminationReason reason, gpointer) {
        if (reason != WEBKIT_WEB_PROCESS_CRASHED) return;
        std::fprintf(stderr, "the web view's process crashed; reloading\n");
        webkit_web_view_reload(v);
      }),
      nullptr);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!window_) throw std::runtime_error("the window could not be created");
  GtkWindow* win = GTK_WINDOW(window_);
  gtk_window_set_title(win, config_.window.title.c_str());
  setWindowIcon(win);
  gtk_window_set_default_size(win, config_.window.width, config_.window.height);
  GdkGeometry hints{};
  hints.min_width = config_.window.minWidth;
  hints.min_height = config_.window.minHeight;
  gtk_window_set_geometry_hints(win, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(win, TRUE);
  gtk_container_add(GTK_CONTAINER(window_), view);
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     auto* shell = static_cast<Shell*>(self);
                     shell->view_ = nullptr;
                     shell->window_ = nullptr;
                     // Ends here rather than after the loop: a modal dialog of a pop-up
                     // (the print dialog) would keep its own loop running.
                     shell->closed_();
                   }),
                   this);

  // The root address answers with the start page of the embedded files.
  webkit_web_view_load_uri(view_, std::string(kStartPage).c_str());
  gtk_widget_show_all(window_);
  gtk_widget_grab_focus(view);
}

WebKitWebContext* Shell::createContext() {
  // Fixed folders, so local storage and the rest of the page's data survive restarts.
  fs::path data = host_.paths().appData / "webview";
  fs::path cache = host_.paths().appCache / "webview";
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  if (!context) throw std::runtime_error("the web view context could not be created");
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

  const std::string scheme(kScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), schemeCallback, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // A secure context (camera, clipboard) whose own fetches are allowed.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  g_signal_connect(context, "download-started", G_CALLBACK(downloadStartedCallback), this);
  return context;
}

WebKitUserContentManager* Shell::createContentManager() {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  std::string source = "window.__SORVEL_BRIDGE_CONFIG__={transport:\"webkit\"};\n";
  source += bridgeScript();
  const std::string pattern = std::string(kOrigin) + "/*";
  const char* allow[] = {pattern.c_str(), nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  g_signal_connect(content, "script-message-with-reply-received::sorvel",
                   G_CALLBACK(scriptMessageCallback), this);
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(content, "sorvel",
                                                                              nullptr))
    throw std::runtime_error("the host message handler could not be registered");
  return content;
}

WebKitSettings* Shell::createSettings() {
  return webkit_settings_new_with_settings(
      "enable-developer-extras", devServerEnabled() ? TRUE : FALSE,
      "javascript-can-access-clipboard", TRUE,
      // Print windows open after the report is built, no longer inside the click.
      "javascript-can-open-windows-automatically", TRUE, "enable-media-stream", TRUE,
      "media-playback-requires-user-gesture", FALSE, "enable-write-console-messages-to-stdout",
      FALSE, "enable-back-forward-navigation-gestures", FALSE, nullptr);
}

void Shell::connectViewSignals(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(decidePolicyCallback), this);
  g_signal_connect(view, "create", G_CALLBACK(createCallback), this);
  g_signal_connect(view, "permission-request", G_CALLBACK(permissionCallback), this);
}

// ---- the own scheme ----

void Shell::schemeCallback(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<Shell*>(self)->serve(request);
}

void Shell::serve(WebKitURISchemeRequest* request) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  auto path = appPath(uri ? uri : "");
  if (!path) {
    finishRequest(request, 404, kTextType, "not found", true);
    return;
  }
  if (path->starts_with(kIpcPrefix)) return serveIpc(request, path->substr(kIpcPrefix.size()));
  if (path->starts_with(kPhotoPrefix))
    return servePhoto(request, path->substr(kPhotoPrefix.size()));
  if (devServerEnabled()) return proxyToDevServer(request);
  auto decoded = percentDecode(*path);
  auto file = decoded ? serveEmbedded(files_, *decoded) : std::nullopt;
  if (!file) {
    finishRequest(request, decoded ? 500 : 400, kTextType,
                  decoded ? "the interface files are damaged" : "bad address", true);
    return;
  }
  finishRequest(request, 200, file->mime, std::move(file->bytes), false);
}

void Shell::serveIpc(WebKitURISchemeRequest* request, const std::string& encodedCommand) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (!method || std::string_view(method) != "POST") {
    finishRequest(request, 405, kTextType, "host commands are sent with POST", true);
    return;
  }
  if (!view_ || webkit_uri_scheme_request_get_web_view(request) != view_ ||
      !isAppUri(uriOf(view_))) {
    finishWithReply(request, Reply::refusal("host commands are answered only for the window main"));
    return;
  }
  auto command = percentDecode(encodedCommand);
  if (!command || command->empty()) {
    finishWithReply(request, Reply::refusal("invalid host command name"));
    return;
  }
  std::map<std::string, std::string> headers;
  if (SoupMessageHeaders* h = webkit_uri_scheme_request_get_http_headers(request)) {
    soup_message_headers_foreach(
        h,
        [](const char* name, const char* value, gpointer data) {
          std::string key(name);
          for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          auto& map = *static_cast<std::map<std::string, std::string>*>(data);
          auto [it, fresh] = map.emplace(key, value);
          if (!fresh) it->second += std::string(", ") + value;
        },
        &headers);
  }
  GInputStream* in = webkit_uri_scheme_request_get_http_body(request);
  std::string body = readAll(in);
  if (in) g_object_unref(in);
  std::string contentType = headers.count("content-type") ? headers["content-type"] : "";

  Invocation inv;
  try {
    inv = invocationFromRequest(*command, contentType, std::move(body), std::move(headers));
  } catch (const CommandError& e) {
    finishWithReply(request, Reply::refusal(e.what()));
    return;
  }
  inv.emit = eventSink();
  g_object_ref(request);
  host_.router().dispatch(std::move(inv), [request](Reply reply) {
    onMainThread([request, envelope = reply.envelope()]() mutable {
      finishRequest(request, 200, kJsonType, std::move(envelope), true);
      g_object_unref(request);
    });
  });
}

void Shell::servePhoto(WebKitURISchemeRequest* request, const std::string& encodedPath) {
  auto decoded = percentDecode(encodedPath);
  auto file = decoded ? resolvePhotoFile(host_.paths(), *decoded) : std::nullopt;
  std::error_code ec;
  auto size = file ? fs::file_size(*file, ec) : 0;
  GFile* gfile = file && !ec ? g_file_new_for_path(file->c_str()) : nullptr;
  GFileInputStream* stream = gfile ? g_file_read(gfile, nullptr, nullptr) : nullptr;
  if (gfile) g_object_unref(gfile);
  if (!stream) {
    finishRequest(request, 404, kTextType, "not found", true);
    return;
  }
  finishRequest(request, 200, mimeTypeFor(file->string()), G_INPUT_STREAM(stream),
                static_cast<gint64>(size), false);
  g_object_unref(stream);
}

// ---- JSON commands over the script message handler ----

gboolean Shell::scriptMessageCallback(WebKitUserContentManager*, JSCValue* value,
                                      WebKitScriptMessageReply* reply, gpointer self) {
  static_cast<Shell*>(self)->onScriptMessage(value, reply);
  return TRUE;
}

void Shell::onScriptMessage(JSCValue* value, WebKitScriptMessageReply* reply) {
  JSCContext* context = jsc_value_get_context(value);
  // Only the main window's own pages have the handler; its frames cannot leave the origin.
  if (!view_ || !isAppUri(uriOf(view_))) {
    replyToScript(
        context, reply,
        Reply::refusal("host commands are answered only for the program's own pages").envelope());
    return;
  }
  if (!jsc_value_is_string(value)) {
    replyToScript(context, reply,
                  Reply::refusal("invalid host message: expected JSON text").envelope());
    return;
  }
  char* text = jsc_value_to_string(value);
  std::string message(text ? text : "");
  g_free(text);
  Invocation inv;
  try {
    inv = invocationFromMessage(message);
  } catch (const CommandError& e) {
    replyToScript(context, reply, Reply::refusal(e.what()).envelope());
    return;
  }
  inv.emit = eventSink();
  webkit_script_message_reply_ref(reply);
  g_object_ref(context);
  host_.router().dispatch(std::move(inv), [reply, context](Reply r) {
    onMainThread([reply, context, envelope = r.envelope()] {
      replyToScript(context, reply, envelope);
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    });
  });
}

EventSink Shell::eventSink() {
  return [this](std::uint64_t channel, const json& payload) {
    onMainThread([this, script = emitScript(channel, payload)] {
      if (!view_) return;
      webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()),
                                          nullptr, nullptr, nullptr, nullptr, nullptr);
    });
  };
}

// ---- navigation, pop-ups, permissions ----

gboolean Shell::decidePolicyCallback(WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  if (navigationAllowed(uri ? uri : "")) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

GtkWidget* Shell::createCallback(WebKitWebView* view, WebKitNavigationAction* action,
                                 gpointer self) {
  return static_cast<Shell*>(self)->onCreate(view, action);
}

GtkWidget* Shell::onCreate(WebKitWebView* opener, WebKitNavigationAction* action) {
  WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  if (!navigationAllowed(uri ? uri : "")) return nullptr;
  // Shares the opener's web process, settings and content manager (WebKit routes a
  // pop-up's script messages to the opener's handler in any case); pop-ups stay locked
  // to the own origin by the navigation policy like the main view.
  auto* popup = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(opener));
  connectViewSignals(popup);
  g_signal_connect(
      popup, "ready-to-show", G_CALLBACK(+[](WebKitWebView* v, gpointer self) {
        auto* shell = static_cast<Shell*>(self);
        GtkWidget* win = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        // Its own group: a modal print dialog blocks only this pop-up, so
        // the window `main` can still be used and closed.
        GtkWindowGroup* group = gtk_window_group_new();
        gtk_window_group_add_window(group, GTK_WINDOW(win));
        g_object_unref(group);
        if (shell->window_)
          gtk_window_set_transient_for(GTK_WINDOW(win), GTK_WINDOW(shell->window_));
        GdkRectangle geometry{};
        webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(v), &geometry);
        gtk_window_set_default_size(GTK_WINDOW(win), geometry.width > 0 ? geometry.width : 900,
                                    geometry.height > 0 ? geometry.height : 700);
        auto showTitle = +[](WebKitWebView* view, GParamSpec*, gpointer window) {
          const char* title = webkit_web_view_get_title(view);
          if (title && *title) gtk_window_set_title(GTK_WINDOW(window), title);
        };
        gtk_window_set_title(GTK_WINDOW(win), shell->config_.productName.c_str());
        showTitle(v, nullptr, win);
        g_signal_connect_object(v, "notify::title", G_CALLBACK(showTitle), win, G_CONNECT_DEFAULT);
        gtk_container_add(GTK_CONTAINER(win), GTK_WIDGET(v));
        gtk_widget_show_all(win);
      }),
      this);
  g_signal_connect(popup, "close", G_CALLBACK(+[](WebKitWebView* v, gpointer) {
                     GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(v));
                     gtk_widget_destroy(GTK_IS_WINDOW(top) ? top : GTK_WIDGET(v));
                   }),
                   nullptr);
  return GTK_WIDGET(popup);
}

gboolean Shell::permissionCallback(WebKitWebView* view, WebKitPermissionRequest* request,
                                   gpointer self) {
  return static_cast<Shell*>(self)->onPermission(view, request) ? TRUE : FALSE;
}

bool Shell::onPermission(WebKitWebView* view, WebKitPermissionRequest* request) {
  bool ownPage = view == view_ && isAppUri(uriOf(view));
  bool allow = false;
  if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
    // The camera only: the interface scans codes and takes photos, it never records sound.
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    allow = ownPage && webkit_user_media_permission_is_for_video_device(media) &&
            !webkit_user_media_permission_is_for_audio_device(media) &&
            !webkit_user_media_permission_is_for_display_device(media);
  } else if (WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request) ||
             WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request)) {
    allow = ownPage;
  }
  if (allow)
    webkit_permission_request_allow(request);
  else
    webkit_permission_request_deny(request);
  return true;
}

// ---- downloads ----

void Shell::downloadStartedCallback(WebKitWebContext*, WebKitDownload* download, gpointer self) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(decideDestinationCallback), self);
  g_signal_connect(download, "finished", G_CALLBACK(downloadEndedCallback), self);
  g_signal_connect(download, "failed", G_CALLBACK(+[](WebKitDownload* d, GError* error, gpointer) {
                     const char* dest = webkit_download_get_destination(d);
                     std::fprintf(stderr, "download to %s failed: %s\n", dest ? dest : "?",
                                  error ? error->message : "unknown error");
                   }),
                   nullptr);
}

gboolean Shell::decideDestinationCallback(WebKitDownload* download, gchar* suggested,
                                          gpointer self) {
  auto* shell = static_cast<Shell*>(self);
  fs::path dir = shell->host_.paths().download;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || dir.empty()) {
    std::fprintf(stderr, "cannot create the download folder %s: %s\n", dir.c_str(),
                 ec.message().c_str());
    webkit_download_cancel(download);
    return TRUE;
  }
  fs::path dest = uniqueDownloadPath(dir, suggested ? suggested : "", [&](const fs::path& p) {
    std::error_code e;
    return shell->pendingDownloads_.count(p.string()) != 0 ||
           fs::symlink_status(p, e).type() != fs::file_type::not_found;
  });
  shell->pendingDownloads_.insert(dest.string());
  g_object_set_data_full(G_OBJECT(download), "sorvel-destination", g_strdup(dest.c_str()), g_free);
  webkit_download_set_allow_overwrite(download, FALSE);
  gchar* uri = g_filename_to_uri(dest.c_str(), nullptr, nullptr);
  webkit_download_set_destination(download, uri ? uri : dest.c_str());
  g_free(uri);
  return TRUE;
}

void Shell::downloadEndedCallback(WebKitDownload* download, gpointer self) {
  auto* dest =
      static_cast<const char*>(g_object_get_data(G_OBJECT(download), "sorvel-destination"));
  if (dest) static_cast<Shell*>(self)->pendingDownloads_.erase(dest);
}

}  // namespace sorvel::app
