#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/FrameTask.h"

// Fetches a JSON document over HTTP(S) inside a FrameTask: the transfer runs off the
// main thread (WebRequest) and the task waits for it frame by frame. Main thread only.
class JsonRequest {
 public:
  static constexpr double kTimeoutSeconds = 5;
  // A configuration document takes a few dozen bytes; larger bodies are not parsed.
  static constexpr size_t kMaxBodyBytes = 64 * 1024;

  // The document in a fetched body, or why it is not used (error not empty): a body over
  // kMaxBodyBytes, nested deeper than JsonGuard::kMaxDepth, or not JSON. Any thread.
  struct Parsed {
    nlohmann::json document;
    std::string error;
  };
  [[nodiscard]] static Parsed parseBody(const std::string& text);

  // The last document fetched and parsed; null until one arrives.
  [[nodiscard]] static const nlohmann::json& requestResult();
  static void resetRequestResult();

  // Gets pRequest; pName only labels the log lines. A network error, an error status, a
  // body that is not JSON, or one over kMaxBodyBytes or nested deeper than
  // JsonGuard::kMaxDepth is logged and goes to onFailure (when given) with its text; the
  // handler is not called. Otherwise the document becomes requestResult() and callback gets
  // it. The log quotes the body's first bytes only, escaped (JsonGuard::excerpt). Both run on the
  // main thread, inside the task.
  [[nodiscard]] static FrameTask GetJSONRequest(
      std::string pName, std::string pRequest, std::function<void(const nlohmann::json&)> callback,
      std::function<void(const std::string&)> onFailure = {},
      double timeoutSeconds = kTimeoutSeconds);
};
