#pragma once
// The window `main` with its web view, and the bridge between the page and the host.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <set>
#include <string>

#include "gobject_ptr.hpp"
#include "sorvel/config.hpp"
#include "sorvel/embedded.hpp"
#include "sorvel/host.hpp"
#include "sorvel/request_core.hpp"

namespace sorvel::app {

// Runs `fn` on the GTK main thread: at once when called there, else from the loop.
void onMainThread(std::function<void()> fn);

class Shell {
 public:
  // `closed` runs when the window `main` is gone; it ends the process. With `automation`, a
  // WebDriver session (the one that started the program) may drive the window's web view.
  Shell(const AppConfig& config, const EmbeddedTable& files, Host& host, bool automation,
        std::function<void()> closed);
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Creates the window and starts loading the interface. Throws std::runtime_error.
  void open();

 private:
  GObjectPtr<WebKitWebContext> createContext();
  GObjectPtr<WebKitUserContentManager> createContentManager();
  GObjectPtr<WebKitSettings> createSettings();
  void connectViewSignals(WebKitWebView* view);

  void serve(WebKitURISchemeRequest* request);
  EventSink eventSink();
  void onDownload(WebKitDownload* download);
  GtkWidget* onCreate(WebKitWebView* opener, WebKitNavigationAction* action);
  bool onPermission(WebKitWebView* view, WebKitPermissionRequest* request);

  static void schemeCallback(WebKitURISchemeRequest* request, gpointer self);
  static gboolean decidePolicyCallback(WebKitWebView*, WebKitPolicyDecision* decision,
                                       WebKitPolicyDecisionType type, gpointer self);
  static GtkWidget* createCallback(WebKitWebView* view, WebKitNavigationAction* action,
                                   gpointer self);
  static gboolean permissionCallback(WebKitWebView* view, WebKitPermissionRequest* request,
                                     gpointer self);
  static void downloadStartedCallback(WebKitWebContext*, WebKitDownload* download, gpointer self);
  static gboolean decideDestinationCallback(WebKitDownload* download, gchar* suggested,
                                            gpointer self);
  static void downloadEndedCallback(WebKitDownload* download, gpointer self);
  static void automationStartedCallback(WebKitWebContext*, WebKitAutomationSession* session,
                                        gpointer self);
  static WebKitWebView* createWebViewCallback(WebKitAutomationSession*, gpointer self);

  const AppConfig& config_;
  Host& host_;
  RequestCore core_;
  std::function<void()> closed_;
  const bool automation_;
  bool viewHandedToSession_ = false;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;           // null once the window is gone
  std::set<std::string> pendingDownloads_;  // destinations chosen but not yet finished
};

}  // namespace sorvel::app
