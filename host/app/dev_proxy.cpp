/*
 * Forwards a request of the own scheme to the development server and relays the reply
 * asynchronously. The path and query become a server address, a shared session fetches it with
 * GET, and the callback answers the request with the reply or an error text. Only status, body and
 * Content-Type are carried over; request headers and body are not sent.
 */
#include "dev_proxy.hpp"

#include <libsoup/soup.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sorvel/dev_server.hpp"

namespace sorvel::app {

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// Borrows `body`: the stream keeps its own reference, so the caller still releases its one.
void finish(WebKitURISchemeRequest* request, guint status, const char* type, GBytes* body) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  // The header keeps the full value while WebKit gets the bare type: "text/html; charset=utf-8"
  // gives "text/html". Without a semicolon, find returns npos and substr keeps it all.
  std::string mime(type ? type : "application/octet-stream");
  webkit_uri_scheme_response_set_content_type(response, mime.substr(0, mime.find(';')).c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", mime.c_str());
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

void refuse(WebKitURISchemeRequest* request, guint status, const std::string& text) {
  GBytes* body = g_bytes_new(text.data(), text.size());
  finish(request, status, "text/plain; charset=utf-8", body);
  g_bytes_unref(body);
}

SoupSession* session() {
  static SoupSession* shared = soup_session_new();
  return shared;
}

}  // namespace

bool devServerEnabled() {
  // Read once, on the first call; later changes to the environment have no effect.
  static const bool on = devserver::enabled(kDebugBuild, std::getenv(devserver::kSetting));
  return on;
}

void proxyToDevServer(WebKitURISchemeRequest* request) {
  std::string target;
  // ENCODED leaves percent escapes in the path and query as the page sent them.
  if (GUri* uri =
          g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr)) {
    const char* query = g_uri_get_query(uri);
    target = std::string(g_uri_get_path(uri)) + (query ? std::string("?") + query : "");
    g_uri_unref(uri);
  }
  auto address = devserver::addressFor(target);
  SoupMessage* message = address ? soup_message_new("GET", address->c_str()) : nullptr;
  // Reached when there is no address or when libsoup cannot parse it.
  if (!message) return refuse(request, 400, "bad address");
  // Keeps the request alive until the callback, which releases it after answering.
  g_object_ref(request);
  soup_session_send_and_read_async(
      session(), message, G_PRIORITY_DEFAULT, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* request = static_cast<WebKitURISchemeRequest*>(data);
        SoupMessage* message = soup_session_get_async_result_message(SOUP_SESSION(source), result);
        GError* error = nullptr;
        GBytes* body = soup_session_send_and_read_finish(SOUP_SESSION(source), result, &error);
        // A 404 from the server still has a body and passes through; null means the transfer
        // itself failed.
        if (body) {
          finish(request, soup_message_get_status(message),
                 soup_message_headers_get_one(soup_message_get_response_headers(message),
                                              "Content-Type"),
                 body);
          g_bytes_unref(body);
        } else {
          refuse(request, 502,
                 "the development server " + std::string(devserver::kOrigin) +
                     " does not answer (" + (error ? error->message : "no reply") +
                     "): start it with `npm run dev`");
          g_clear_error(&error);
        }
        g_object_unref(message);
        g_object_unref(request);
      },
      request);
}

}  // namespace sorvel::app
