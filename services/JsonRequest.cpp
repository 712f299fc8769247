#include "services/JsonRequest.h"

#include <utility>

#include "platform/core/JsonGuard.h"
#include "platform/core/Log.h"
#include "platform/services/WebRequest.h"

namespace {
nlohmann::json& lastResult() {
  static nlohmann::json result;
  return result;
}
}  // namespace

const nlohmann::json& JsonRequest::requestResult() {
  return lastResult();
}

void JsonRequest::resetRequestResult() {
  lastResult() = nullptr;
}

FrameTask JsonRequest::GetJSONRequest(std::string pName, std::string pRequest,
                                      std::function<void(const nlohmann::json&)> callback,
                                      std::function<void(const std::string&)> onFailure,
                                      double timeoutSeconds) {
  auto request = WebRequest::get(std::move(pRequest), timeoutSeconds);
  request->send();
  co_await request->completion();
  std::string error = request->error();
  nlohmann::json result;
  if (error.empty()) {
    // The body comes from outside: the log quotes its start, escaped.
    Log::info("{}: {}", pName, JsonGuard::excerpt(request->text()));
    if (const auto why = JsonGuard::refusal(request->text(), kMaxBodyBytes)) {
      error = "the response is not used: " + *why;
    } else {
      result = nlohmann::json::parse(request->text(), nullptr, false);
      if (result.is_discarded()) error = "the response is not JSON";
    }
  }
  if (!error.empty()) {
    Log::info("{}: {} failed: {}", pName, request->url(), error);
    if (onFailure) onFailure(error);
    co_return;
  }
  lastResult() = result;
  if (callback) callback(lastResult());
}
