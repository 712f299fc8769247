/*
 * Performs blocking HTTP GETs with libcurl and turns each outcome into a WebRequest::Response.
 * platformTransfer() hands out a function that runs get() on a worker thread; get() makes a curl
 * handle for that one call, configure() sets its limits and collect() gathers the body.
 */
#include "platform/services/CurlTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/WorkerThreads.h"

namespace {
// tooLarge tells get() that the write error came from the size cap, not from the network.
struct Body {
  std::string text;
  bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto& body = *static_cast<Body*>(user);
  const size_t bytes = size * count;
  // Checked before appending, so text never exceeds the cap; a body of exactly kMaxBodyBytes
  // passes.
  if (body.text.size() + bytes > WebRequest::kMaxBodyBytes) {
    body.tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  body.text.append(data, bytes);
  return bytes;
}

// curl keeps the pointers to body and errors, so both must live until the transfer has ended.
void configure(CURL* curl, const std::string& url, long timeoutMs, Body& body, char* errors) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   std::min(timeoutMs, WebRequest::kConnectTimeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Brickwave");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
}
}  // namespace

WebRequest::Response CurlTransfer::get(const std::string& url, double timeoutSeconds) {
  CURL* curl = curl_easy_init();
  if (!curl) return {0, {}, "cannot start a transfer", true};
  Body body;
  char errors[CURL_ERROR_SIZE] = {};
  // At least a millisecond: curl reads 0 as no limit at all.
  const long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000));
  configure(curl, url, timeoutMs, body, errors);
  const CURLcode rc = curl_easy_perform(curl);
  WebRequest::Response r;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) {
    r.networkError = true;
    // The cap's own message comes first, then curl's detailed text; curl may leave that buffer
    // empty, so the general text for rc is the last resort.
    r.error = body.tooLarge
                  ? "response larger than " + std::to_string(WebRequest::kMaxBodyBytes) + " bytes"
              : errors[0] ? errors
                          : curl_easy_strerror(rc);
    return r;
  }
  r.text = std::move(body.text);
  // A status such as 404 is still a completed transfer with rc CURLE_OK, so the body is kept
  // beside the error.
  if (r.status >= 400) r.error = "HTTP error " + std::to_string(r.status);
  return r;
}

WebRequest::Transfer WebRequest::platformTransfer() {
  // curl's global set-up is not thread-safe: it is done once, here on the calling (main) thread.
  static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)curlReady;
  return [](const std::string& url, double timeoutSeconds, std::function<void(Response)> done) {
    // done runs on the worker thread, not on the caller's.
    WorkerThreads::run([url, timeoutSeconds, done = std::move(done)] {
      done(CurlTransfer::get(url, timeoutSeconds));
    });
  };
}
