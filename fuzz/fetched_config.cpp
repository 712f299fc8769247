#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/JsonGuard.h"
#include "services/JsonRequest.h"

// A fetched configuration body of arbitrary bytes, as the cross-promotion panel takes it:
// parsed within the size and depth limits or refused with a reason, and quoted in the log as a
// short excerpt whatever it holds. Deep nesting must be refused before the parser or a copy
// of the document recurses through it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const std::string excerpt = JsonGuard::excerpt(body);
  if (excerpt.size() > 4 * JsonGuard::kExcerptChars + 40) __builtin_trap();
  JsonRequest::Parsed parsed = JsonRequest::parseBody(body);
  if (!parsed.error.empty() && !parsed.document.is_null()) __builtin_trap();
  if (parsed.error.empty()) {
    const nlohmann::json copy = parsed.document;  // the panel keeps the last result
    (void)copy.dump();
    if (copy.is_object() && copy.contains("willShow")) (void)copy["willShow"].is_boolean();
  }
  return 0;
}
