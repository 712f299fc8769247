/*
 * Runs one GET through emscripten's fetch and turns its outcome into a WebRequest::Response.
 * start() passes the callback along as user data; finished() takes it back on success and error
 * alike, then delivers the response. platformTransfer() hands start() to WebRequest.
 */
#include "platform/services/BrowserFetch.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {
using Done = std::function<void(WebRequest::Response)>;

WebRequest::Response responseOf(const emscripten_fetch_t& f) {
  WebRequest::Response r;
  r.status = f.status;
  if (f.status == 0) {
    r.networkError = true;
    r.error = f.statusText[0] ? f.statusText : "no response (offline, refused or timed out)";
  } else if (f.numBytes > WebRequest::kMaxBodyBytes) {
    r.networkError = true;
    r.error = "response larger than " + std::to_string(WebRequest::kMaxBodyBytes) + " bytes";
  } else {
    r.text.assign(f.data, static_cast<size_t>(f.numBytes));
    // An HTTP failure keeps its body and does not set networkError: a 404 gives its text and "HTTP
    // error 404".
    if (r.status >= 400) r.error = "HTTP error " + std::to_string(r.status);
  }
  return r;
}

void finished(emscripten_fetch_t* f) {
  const std::unique_ptr<Done> done(static_cast<Done*>(f->userData));
  WebRequest::Response response = responseOf(*f);
  // Frees the fetch with its data, so responseOf() must have copied the body first.
  emscripten_fetch_close(f);
  (*done)(std::move(response));
}
}  // namespace

void BrowserFetch::start(const std::string& url, double timeoutSeconds, Done done) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    // Here done runs before start() returns.
    done({0, {}, "only http: and https: addresses are fetched", true});
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // At least a millisecond: 0 would mean no limit at all.
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(1L, std::lround(timeoutSeconds * 1000)));
  // User data is a bare void*, so the callback moves to the heap; finished() deletes it.
  attr.userData = new Done(std::move(done));
  attr.onsuccess = finished;
  attr.onerror = finished;
  emscripten_fetch(&attr, url.c_str());
}

WebRequest::Transfer WebRequest::platformTransfer() {
  return &BrowserFetch::start;
}
