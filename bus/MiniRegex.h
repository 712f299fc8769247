#pragma once
#include <cstddef>
#include <string_view>

#include "bus/TextWords.h"

namespace Relay {

// The topic matcher: '*' matches a run of characters, '?' one character, and a class
// such as [0-9] or [a-zA-Z] restricts the single element ('?', '*' or a literal) that
// follows it. One left-to-right pass, no backtracking, no allocation: a star commits at
// the first input character that matches the element after it and is not followed by
// another such character, so "xabab" does not match "*ab". Case-sensitive, byte-wise.
class MiniRegex {
 public:
  static constexpr char any = '?';
  static constexpr char wild = '*';
  static constexpr char bracketStart = '[';
  static constexpr char bracketEnd = ']';
  static constexpr char hyphen = '-';
  static constexpr int numeric09 = 1;
  static constexpr int numeric19 = 2;
  static constexpr int upper = 4;
  static constexpr int lower = 8;

  // Whether pattern matches the whole of input. An input equal to the pattern always
  // matches. Throws IndexOutOfRangeError for a class with no element after it and
  // NotImplementedError for an unsupported class.
  [[nodiscard]] static bool IsMatch(std::string_view input, std::string_view pattern) {
    return TextWords::Equal(pattern, input) || matchUnequal(input, pattern);
  }
  // True when every character of format from startIndex on is '*' (or none is left).
  [[nodiscard]] static constexpr bool IsTailAllWild(std::string_view format, size_t startIndex) {
    for (size_t k = startIndex; k < format.size(); ++k) {
      if (format[k] != wild) return false;
    }
    return true;
  }
  // True when input lies in a range whose bit is set in filter.
  [[nodiscard]] static constexpr bool Filter(char input, int filter) {
    return ((filter & numeric09) != 0 && input >= '0' && input <= '9') ||
           ((filter & numeric19) != 0 && input >= '1' && input <= '9') ||
           ((filter & upper) != 0 && input >= 'A' && input <= 'Z') ||
           ((filter & lower) != 0 && input >= 'a' && input <= 'z');
  }

 private:
  // IsMatch once the texts are known to differ.
  [[nodiscard]] static bool matchUnequal(std::string_view input, std::string_view pattern);
};

}  // namespace Relay
