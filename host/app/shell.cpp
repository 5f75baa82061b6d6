#include "shell.hpp"

#include <libsoup/soup.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "dev_proxy.hpp"
#include "gobject_ptr.hpp"
#include "shell_logic.hpp"
#include "sorvel/request_core.hpp"
#include "sorvel/semver.hpp"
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
                   GInputStream* stream, gint64 size,
                   const std::vector<std::pair<std::string, std::string>>& extra) {
  GObjectPtr<WebKitURISchemeResponse> owned(webkit_uri_scheme_response_new(stream, size));
  WebKitURISchemeResponse* response = owned.get();
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  std::string type = mime.substr(0, mime.find(';'));
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", mime.c_str());
  for (const auto& [name, value] : extra)
    soup_message_headers_replace(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response);
}

// A short answer of the shell itself, before the request core.
void finishRequest(WebKitURISchemeRequest* request, int status, const std::string& mime,
                   const std::string& text) {
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_data(
      g_strdup(text.c_str()), static_cast<gssize>(text.size()), g_free));
  finishRequest(request, status, mime, stream.get(), static_cast<gint64>(text.size()),
                {{"Cache-Control", "no-store"}, {"X-Content-Type-Options", "nosniff"}});
}

// Hands a response of the request core to WebKit; a photo is streamed from its file.
void finishWithResponse(WebKitURISchemeRequest* request, Response r) {
  GObjectPtr<GInputStream> stream;
  gint64 size = 0;
  if (r.file) {
    std::error_code ec;
    auto bytes = std::filesystem::file_size(*r.file, ec);
    GObjectPtr<GFile> file(ec ? nullptr : g_file_new_for_path(r.file->c_str()));
    if (file) stream.reset(G_INPUT_STREAM(g_file_read(file.get(), nullptr, nullptr)));
    if (!stream) {
      finishRequest(request, 404, kTextType, "not found");
      return;
    }
    size = static_cast<gint64>(bytes);
  } else {
    auto* owned = new std::string(std::move(r.body));
    GBytesPtr data(g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); },
        owned));
    stream.reset(g_memory_input_stream_new_from_bytes(data.get()));
    size = static_cast<gint64>(g_bytes_get_size(data.get()));
  }
  finishRequest(request, r.status, r.type, stream.get(), size, r.headers);
}

// A command's reply above this size reaches the page as one script call's argument instead
// of through the scheme's stream, which WebKit hands over in 8 KiB pieces, one message
// between the processes each: for a year's list that is hundreds of round trips.
constexpr std::size_t kPushedReplyMin = 64 * 1024;

struct PushedReply {
  GObjectPtr<WebKitURISchemeRequest> request;
  Response response;
  GBytesPtr text;
  std::string id;
};

// The scheme's answer once the page holds the reply text under its id; the page reads it
// there instead of the body. When the page could not take it, the reply goes the usual way.
void pushedReplyDone(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PushedReply> pushed(static_cast<PushedReply*>(data));
  GError* error = nullptr;
  GObjectPtr<JSCValue> taken(
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error));
  if (error) g_error_free(error);
  Response r = std::move(pushed->response);
  if (taken && jsc_value_is_boolean(taken.get()) && jsc_value_to_boolean(taken.get())) {
    r.body.clear();
    r.headers.emplace_back("X-Sorvel-Delivered", pushed->id);
  } else {
    gsize size = 0;
    const auto* bytes = static_cast<const char*>(g_bytes_get_data(pushed->text.get(), &size));
    r.body.assign(bytes, size > 0 ? size - 1 : 0);  // without the closing NUL
  }
  finishWithResponse(pushed->request.get(), std::move(r));
}

// Hands a large command reply to the page `view` as a script call's argument.
void pushReply(WebKitWebView* view, GObjectPtr<WebKitURISchemeRequest> request, Response r) {
  static std::uint64_t nextId = 1;  // main thread only
  auto pushed = std::make_unique<PushedReply>();
  pushed->id = std::to_string(nextId++);
  // The text with its closing NUL, as a string value holds it, without a copy. Reply text is
  // always valid UTF-8 without NUL bytes (both are escaped or replaced), so it may be trusted.
  auto* owned = new std::string(std::move(r.body));
  pushed->text.reset(g_bytes_new_with_free_func(
      owned->c_str(), owned->size() + 1, [](gpointer p) { delete static_cast<std::string*>(p); },
      owned));
  pushed->request = std::move(request);
  pushed->response = std::move(r);
  GVariantDict args;
  g_variant_dict_init(&args, nullptr);
  g_variant_dict_insert_value(&args, "id", g_variant_new_string(pushed->id.c_str()));
  g_variant_dict_insert_value(
      &args, "text", g_variant_new_from_bytes(G_VARIANT_TYPE_STRING, pushed->text.get(), TRUE));
  static constexpr char kBody[] =
      "const take = window.__SORVEL_DELIVER__;"
      "if (typeof take !== 'function') return false;"
      "take(id, text);"
      "return true;";
  webkit_web_view_call_async_javascript_function(view, kBody, -1, g_variant_dict_end(&args),
                                                 nullptr, nullptr, nullptr, pushedReplyDone,
                                                 pushed.release());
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

Shell::Shell(const AppConfig& config, const EmbeddedTable& files, Host& host, bool automation,
             std::function<void()> closed)
    : config_(config),
      host_(host),
      core_(host.router(), host.paths(),
            RequestCore::Options{
                [&files](const std::string& path) { return embeddedFile(files, path); }, {}, {}}),
      closed_(std::move(closed)),
      automation_(automation) {}

void Shell::open() {
  GObjectPtr<WebKitWebContext> context = createContext();
  GObjectPtr<WebKitUserContentManager> content = createContentManager();
  GObjectPtr<WebKitSettings> settings = createSettings();

  // Under automation the session is handed this view rather than a window of its own, so the
  // tests drive the program's real window; WebKit hands a session only views made for it.
  GtkWidget* view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(),
                              "user-content-manager", content.get(), "settings", settings.get(),
                              "is-controlled-by-automation", automation_ ? TRUE : FALSE, nullptr));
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

  // The session closes its window when it ends; the program then ends as when the user closes it.
  if (automation_)
    g_signal_connect(view_, "close", G_CALLBACK(+[](WebKitWebView*, gpointer self) {
                       auto* shell = static_cast<Shell*>(self);
                       if (shell->window_) gtk_widget_destroy(shell->window_);
                     }),
                     this);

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

GObjectPtr<WebKitWebContext> Shell::createContext() {
  // Fixed folders, so local storage and the rest of the page's data survive restarts.
  fs::path data = host_.paths().appData / "webview";
  fs::path cache = host_.paths().appCache / "webview";
  GObjectPtr<WebKitWebsiteDataManager> manager(webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
  GObjectPtr<WebKitWebContext> owned(
      webkit_web_context_new_with_website_data_manager(manager.get()));
  if (!owned) throw std::runtime_error("the web view context could not be created");
  WebKitWebContext* context = owned.get();
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

  const std::string scheme(kScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), schemeCallback, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // A secure context (camera, clipboard) whose own fetches are allowed.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  g_signal_connect(context, "download-started", G_CALLBACK(downloadStartedCallback), this);
  // Never without the switch: a session may run any script in the page, host commands included.
  if (automation_) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(automationStartedCallback), this);
  }
  return owned;
}

GObjectPtr<WebKitUserContentManager> Shell::createContentManager() {
  GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  std::string source = "window.__SORVEL_BRIDGE_CONFIG__={transport:\"webkit\"};\n";
  source += bridgeScript();
  const std::string pattern = std::string(kOrigin) + "/*";
  const char* allow[] = {pattern.c_str(), nullptr};
  UserScriptPtr script(webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                              WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow,
                                              nullptr));
  webkit_user_content_manager_add_script(content.get(), script.get());
  return content;
}

GObjectPtr<WebKitSettings> Shell::createSettings() {
  return GObjectPtr<WebKitSettings>(webkit_settings_new_with_settings(
      "enable-developer-extras", devServerEnabled() ? TRUE : FALSE,
      "javascript-can-access-clipboard", TRUE,
      // Print windows open after the report is built, no longer inside the click.
      "javascript-can-open-windows-automatically", TRUE, "enable-media-stream", TRUE,
      "media-playback-requires-user-gesture", FALSE, "enable-write-console-messages-to-stdout",
      FALSE, "enable-back-forward-navigation-gestures", FALSE, nullptr));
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
  auto target = appTarget(uri ? uri : "");
  if (!target) {
    finishRequest(request, 404, kTextType, "not found");
    return;
  }
  // Development builds: the page files come from the development server.
  if (devServerEnabled() && !target->starts_with(kIpcPrefix) && !target->starts_with(kPhotoPrefix))
    return proxyToDevServer(request);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  Request req;
  req.method = method ? method : "GET";
  req.target = std::move(*target);
  // Commands only from the window main's own page: a pop-up or a frame of another view
  // shares the scheme but not the grant.
  if (req.target.starts_with(kIpcPrefix) && req.method == "POST" &&
      (!view_ || webkit_uri_scheme_request_get_web_view(request) != view_ ||
       !isAppUri(uriOf(view_)))) {
    finishRequest(request, 200, kJsonType,
                  Reply::refusal("host commands are answered only for the window main").envelope());
    return;
  }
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
        &req.headers);
  }
  GObjectPtr<GInputStream> in(webkit_uri_scheme_request_get_http_body(request));
  req.body = readAll(in.get());

  // The request stays alive until it is answered; its reference is taken here and given
  // back on the main thread, where WebKit's objects live.
  WebKitURISchemeRequest* pending = ref(request).release();
  using Clock = std::chrono::steady_clock;
  const auto received = ipcTimingEnabled() ? Clock::now() : Clock::time_point{};
  const bool command = req.target.starts_with(kIpcPrefix);
  core_.handle(std::move(req), eventSink(), [this, pending, received, command](Response response) {
    const auto answered = Clock::now();
    onMainThread(
        [this, pending, received, answered, command, response = std::move(response)]() mutable {
          GObjectPtr<WebKitURISchemeRequest> owned(pending);
          if (received != Clock::time_point{}) {
            using Ms = std::chrono::duration<double, std::milli>;
            const auto now = Clock::now();
            addServerTiming(response, "hop", Ms(now - answered).count());
            addServerTiming(response, "host", Ms(now - received).count());
          }
          // Only into the page that asked: the window main's own.
          if (command && !response.file && response.body.size() >= kPushedReplyMin && view_ &&
              webkit_uri_scheme_request_get_web_view(owned.get()) == view_)
            return pushReply(view_, std::move(owned), std::move(response));
          finishWithResponse(owned.get(), std::move(response));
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
  // Shares the opener's web process, settings and user content (WebKit gives a related
  // view its opener's in any case), so the opener can write the pop-up's document. A
  // pop-up never reaches a host command: the host answers only requests of the view main,
  // and the bridge cuts a pop-up's opener before the pop-up's page runs. Pop-ups stay
  // locked to the own origin by the navigation policy like the main view.
  auto* popup = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(opener));
  connectViewSignals(popup);
  g_signal_connect(
      popup, "ready-to-show", G_CALLBACK(+[](WebKitWebView* v, gpointer self) {
        auto* shell = static_cast<Shell*>(self);
        GtkWidget* win = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        // Its own group: a modal print dialog blocks only this pop-up, so
        // the window `main` can still be used and closed.
        GObjectPtr<GtkWindowGroup> group(gtk_window_group_new());
        gtk_window_group_add_window(group.get(), GTK_WINDOW(win));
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

// ---- automation ----

void Shell::automationStartedCallback(WebKitWebContext*, WebKitAutomationSession* session,
                                      gpointer self) {
  auto* shell = static_cast<Shell*>(self);
  // The session reports this as its browser's name and version.
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, shell->config_.packageName.c_str());
  if (auto version = SemVer::parse(shell->config_.version))
    webkit_application_info_set_version(info, version->major, version->minor, version->patch);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(createWebViewCallback), self);
}

WebKitWebView* Shell::createWebViewCallback(WebKitAutomationSession*, gpointer self) {
  // One window: the session gets the main view once; a further window it asks for is refused.
  auto* shell = static_cast<Shell*>(self);
  if (!shell->view_ || shell->viewHandedToSession_) return nullptr;
  shell->viewHandedToSession_ = true;
  return shell->view_;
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
  GCharPtr uri(g_filename_to_uri(dest.c_str(), nullptr, nullptr));
  webkit_download_set_destination(download, uri ? uri.get() : dest.c_str());
  return TRUE;
}

void Shell::downloadEndedCallback(WebKitDownload* download, gpointer self) {
  auto* dest =
      static_cast<const char*>(g_object_get_data(G_OBJECT(download), "sorvel-destination"));
  if (dest) static_cast<Shell*>(self)->pendingDownloads_.erase(dest);
}

}  // namespace sorvel::app
