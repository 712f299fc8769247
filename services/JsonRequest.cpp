/*
 * Fetches a document in a coroutine: GetJSONRequest sends, suspends until the transfer completes,
 * passes the body to parseBody, and ends in either the failure or the success callback. A success
 * replaces the shared last result; a failure leaves the earlier one, so requestResult may come
 * from an older request.
 */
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

JsonRequest::Parsed JsonRequest::parseBody(const std::string& text) {
  // Checked first, so an oversized or too deeply nested body never reaches the parser.
  if (const auto why = JsonGuard::refusal(text, kMaxBodyBytes))
    return {nullptr, "the response is not used: " + *why};
  // The false turns parse exceptions off; malformed text gives a discarded value instead.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) return {nullptr, "the response is not JSON"};
  return {std::move(document), {}};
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
    Parsed parsed = parseBody(request->text());
    result = std::move(parsed.document);
    error = std::move(parsed.error);
  }
  if (!error.empty()) {
    Log::info("{}: {} failed: {}", pName, request->url(), error);
    if (onFailure) onFailure(error);
    co_return;
  }
  lastResult() = result;
  // The callback gets a reference to the shared value, which a later success or reset overwrites;
  // copy what must last.
  if (callback) callback(lastResult());
}
