#pragma once
// Development builds: the own scheme's page files come from the development server.
#include <webkit2/webkit2.h>

namespace sorvel::app {

// True in a debug build started with SORVEL_DEV_SERVER=1; always false in a release build.
bool devServerEnabled();

// Answers a page-file request of the own origin with the development server's reply for
// the same path and query (or 502 with a hint when the server does not answer).
void proxyToDevServer(WebKitURISchemeRequest* request);

}  // namespace sorvel::app
