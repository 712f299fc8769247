#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    if (TextWords::Equal(pattern, input)) return true;
    // The first stretch of up to eight characters, read as one word of each, decides most
    // misses and prefixes without a call; a '[' stops it, as it may open a class.
    const size_t n = std::min({input.size(), pattern.size(), sizeof(uint64_t)});
    // Texts this short are rare as topics; the out-of-line part takes them whole.
    if (n < 4) return matchUnequal(input, pattern, 0);
    // A pattern opening with a class or a star needs the steps after it at once.
    const char first = pattern[0];
    if (first == bracketStart) return matchAtBracket(input, pattern, 0);
    if (first == wild && input[0] != wild) return matchAtStar(input, pattern, 0);
    const uint64_t word = TextWords::Load(pattern.data(), n);
    const uint64_t stops =
        (word ^ TextWords::Load(input.data(), n)) | TextWords::FirstEqualFlags(word, bracketStart);
    if (stops != 0) {
      const size_t k = TextWords::FirstFlagged(stops);
      switch (pattern[k]) {
        case wild:
          // A last '*' takes the rest: it faces another character, so it is no literal.
          return k + 1 == pattern.size() || matchAtStar(input, pattern, k);
        case any:
          return matchAtAny(input, pattern, k);
        case bracketStart:
          return matchAtBracket(input, pattern, k);
        default:
          return false;
      }
    }
    return matchUnequal(input, pattern, n);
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
  // The out-of-line part (MiniRegex.cpp) decides what it can with runs and simple steps and
  // hands the rest to the general walk (MatchWalk), the reference the two must agree with.

  // IsMatch once the texts are known to differ, with the first `same` characters of both
  // known equal and free of '['.
  [[nodiscard]] static bool matchUnequal(std::string_view input, std::string_view pattern,
                                         size_t same);
  // IsMatch for texts known to differ that agree before position k, free of '[', where the
  // pattern holds a '*' that differs from the input, a '?', or a '['.
  [[nodiscard]] static bool matchAtStar(std::string_view input, std::string_view pattern, size_t k);
  [[nodiscard]] static bool matchAtAny(std::string_view input, std::string_view pattern, size_t k);
  [[nodiscard]] static bool matchAtBracket(std::string_view input, std::string_view pattern,
                                           size_t k);
};

}  // namespace Relay
