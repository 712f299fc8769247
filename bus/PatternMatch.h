#pragma once
#include <string_view>

namespace Relay {

// The matcher with its arguments the other way round: mask is the pattern, full the text.
class PatternMatch {
 public:
  [[nodiscard]] static bool IsMatch(std::string_view mask, std::string_view full);
};

}  // namespace Relay
