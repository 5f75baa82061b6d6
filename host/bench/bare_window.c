/* The reference for the start-up and memory benchmarks: a bare WebKitGTK window of the
 * program's size loading one small page from a custom scheme, with nothing else. When
 * the page has drawn its first frame it prints one line of JSON on standard output
 * ({"timeOrigin": epoch ms, "marks": {name: ms since timeOrigin}}) and then stays idle
 * until it is closed or signalled. Its data folders follow XDG_DATA_HOME and
 * XDG_CACHE_HOME, as the program's do. With BARE_PAGE=<file> it serves that page instead
 * (a static copy of the program's dashboard, which reports the same way), and with
 * BARE_ROOT=<folder> the files that page names (its fonts) from that folder. */
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char kPage[] =
    "<!doctype html><html lang=\"id\"><head><meta charset=\"utf-8\"><title>bare</title>"
    "<script>performance.mark('first-script');</script>"
    "<style>body{font:14px sans-serif;margin:0;display:flex;height:100vh}"
    "nav{width:240px;background:#f5f5f4}main{flex:1;padding:24px}</style></head>"
    "<body><nav></nav><main><h1>Dashboard</h1><p>One page from a custom scheme.</p></main>"
    "<script>requestAnimationFrame(()=>requestAnimationFrame(()=>{"
    "performance.mark('drawn');const marks={};"
    "for(const m of performance.getEntriesByType('mark'))marks[m.name]=m.startTime;"
    "webkit.messageHandlers.bench.postMessage("
    "JSON.stringify({timeOrigin:performance.timeOrigin,marks}));}));</script>"
    "</body></html>";

static char* page = NULL;
static gsize pageSize = 0;

static void serve(WebKitURISchemeRequest* request, gpointer unused) {
  (void)unused;
  const char* path = webkit_uri_scheme_request_get_path(request);
  if (strcmp(path, "/") != 0) {
    /* The static copy's fonts and images, from the interface build it was taken from. */
    const char* root = g_getenv("BARE_ROOT");
    char* file = root && *root && !strstr(path, "..") ? g_build_filename(root, path, NULL) : NULL;
    char* bytes = NULL;
    gsize size = 0;
    GError* error = NULL;
    if (!file || !g_file_get_contents(file, &bytes, &size, &error)) {
      if (!error) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
      webkit_uri_scheme_request_finish_error(request, error);
      g_error_free(error);
      g_free(file);
      return;
    }
    const char* type = g_str_has_suffix(path, ".woff2") ? "font/woff2"
                       : g_str_has_suffix(path, ".svg") ? "image/svg+xml"
                                                         : "application/octet-stream";
    GInputStream* stream = g_memory_input_stream_new_from_data(bytes, (gssize)size, g_free);
    webkit_uri_scheme_request_finish(request, stream, (gint64)size, type);
    g_object_unref(stream);
    g_free(file);
    return;
  }
  GInputStream* stream = g_memory_input_stream_new_from_data(page, (gssize)pageSize, NULL);
  webkit_uri_scheme_request_finish(request, stream, (gint64)pageSize, "text/html");
  g_object_unref(stream);
}

static void onMessage(WebKitUserContentManager* manager, WebKitJavascriptResult* result,
                      gpointer unused) {
  (void)manager;
  (void)unused;
  char* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
  printf("%s\n", text);
  fflush(stdout);
  g_free(text);
}

static gboolean onSignal(gpointer unused) {
  (void)unused;
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

/* The program's choice of painter (prepareWebView), so both windows paint alike. */
static void preparePainter(void) {
  DIR* dri = opendir("/dev/dri");
  int gpu = 0;
  if (dri) {
    for (struct dirent* e; !gpu && (e = readdir(dri));) gpu = strncmp(e->d_name, "renderD", 7) == 0;
    closedir(dri);
  }
  if (!gpu) setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", 0);
}

int main(int argc, char** argv) {
  preparePainter();
  gtk_init(&argc, &argv);
  const char* file = g_getenv("BARE_PAGE");
  if (file && *file) {
    GError* error = NULL;
    if (!g_file_get_contents(file, &page, &pageSize, &error)) {
      fprintf(stderr, "BARE_PAGE: %s\n", error->message);
      return 1;
    }
  } else {
    page = g_strdup(kPage);
    pageSize = sizeof kPage - 1;
  }
  char* data = g_build_filename(g_get_user_data_dir(), "bare-window", "webview", NULL);
  char* cache = g_build_filename(g_get_user_cache_dir(), "bare-window", "webview", NULL);
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data, "base-cache-directory", cache, NULL);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  webkit_web_context_register_uri_scheme(context, "bare", serve, NULL, NULL);
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context), "bare");

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  g_signal_connect(content, "script-message-received::bench", G_CALLBACK(onMessage), NULL);
  webkit_user_content_manager_register_script_message_handler(content, "bench");

  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content, NULL));
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "bare window");
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  g_unix_signal_add(SIGTERM, onSignal, NULL);
  g_unix_signal_add(SIGINT, onSignal, NULL);

  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bare://localhost/");
  gtk_widget_show_all(window);
  gtk_main();

  g_object_unref(content);
  g_object_unref(context);
  g_object_unref(manager);
  g_free(data);
  g_free(cache);
  g_free(page);
  return 0;
}
