#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The one rule for a link the game hands outside (a store page opened by the link opener):
// scheme exactly "https", a host name of letters, digits, '-' and '.', an optional port of
// digits, no user part, only printable ASCII without spaces, at most kMaxLength bytes. Content
// loading checks its links by it, so a link that loads is one the opener will open. Stateless.
class LinkRule {
 public:
  static constexpr size_t kMaxLength = 2048;

  // Why url is refused, or nothing when it is acceptable.
  [[nodiscard]] static std::optional<std::string> refusal(std::string_view url);
};
