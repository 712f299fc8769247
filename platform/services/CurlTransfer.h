#pragma once
#include <string>

#include "platform/services/WebRequest.h"

// The desktop's web transfer: one libcurl GET, run on a worker thread by
// WebRequest::platformTransfer(), within WebRequest's limits (http: and https: only,
// redirects to https: only and at most 5, the connect and whole-transfer time-outs, the body
// size cap).
class CurlTransfer {
 public:
  // Performs the transfer on the calling thread.
  [[nodiscard]] static WebRequest::Response get(const std::string& url, double timeoutSeconds);
};
