#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Limits for JSON that comes from outside (settings files, content documents, a fetched
// configuration), checked on the text before any parser sees it, and the short, escaped
// excerpt that messages and log lines quote instead of the text itself. Stateless.
class JsonGuard {
 public:
  static constexpr int kMaxDepth = 64;
  static constexpr size_t kExcerptChars = 60;

  // Why text is not parsed (longer than maxBytes, or arrays and objects nested deeper than
  // maxDepth), or nothing when it may be.
  [[nodiscard]] static std::optional<std::string> refusal(std::string_view text, size_t maxBytes,
                                                          int maxDepth = kMaxDepth);
  // At most maxChars of text in double quotes, quotes, backslashes, control and non-ASCII
  // bytes written as escapes, followed by "... (N bytes)" when it was cut.
  [[nodiscard]] static std::string excerpt(std::string_view text, size_t maxChars = kExcerptChars);
};
