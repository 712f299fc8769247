#pragma once
#include "platform/services/WebRequest.h"

// The browser's web transfer: one GET through emscripten's fetch API (the page's own
// XMLHttpRequest), within WebRequest's whole-transfer time-out and body size cap, for http:
// and https: addresses only. The browser follows redirects by itself and keeps the page's
// security rules (no http: from an https: page, cross-origin only where the server allows).
// The response comes back on the main thread, between frames.
class BrowserFetch {
 public:
  // Starts the transfer; done runs once with the response.
  static void start(const std::string& url, double timeoutSeconds,
                    std::function<void(WebRequest::Response)> done);
};
