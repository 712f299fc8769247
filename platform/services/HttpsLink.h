#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The only links the game hands outside: plain https: links (scheme exactly "https", a host
// name, no user part, only printable ASCII without spaces, at most kMaxLength bytes). Every
// platform's link opener checks with it before it opens anything.
class HttpsLink {
 public:
  static constexpr size_t kMaxLength = 2048;

  // Why url would be refused, or nothing when it is acceptable.
  [[nodiscard]] static std::optional<std::string> refusal(std::string_view url);
};
