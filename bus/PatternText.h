#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "bus/MiniRegex.h"
#include "bus/TextWords.h"

// What both halves of the topic matcher (the walk and the one-shot path) read from a pattern
// and an input: the class bits of characters, the four ranges by their first end, runs of
// stars, and runs of plain characters compared a word at a time. Reads never go past the
// ends given.
//
// The functions have internal linkage, so each of the two files compiles its own copies, as
// when they lived beside the matcher: as inline class members instead, GCC 12 laid out the
// one-shot loop differently and bus_bench's "long input, star" row ran about 8% slower.
namespace Relay::PatternText {

// The class bits of every character, so a class test is one lookup.
inline constexpr std::array<uint8_t, 256> kClassBits = [] {
  std::array<uint8_t, 256> bits{};
  for (size_t c = 0; c < bits.size(); ++c) {
    int classes = 0;
    for (const int bit :
         {MiniRegex::numeric09, MiniRegex::numeric19, MiniRegex::upper, MiniRegex::lower}) {
      if (MiniRegex::Filter(static_cast<char>(c), bit)) classes |= bit;
    }
    bits[c] = static_cast<uint8_t>(classes);
  }
  return bits;
}();
// The four ranges by their first end: the class bit (zero for a character that starts no
// range), and the last end it needs.
inline constexpr std::array<uint8_t, 256> kRangeBits = [] {
  std::array<uint8_t, 256> bits{};
  bits['0'] = MiniRegex::numeric09;
  bits['1'] = MiniRegex::numeric19;
  bits['A'] = MiniRegex::upper;
  bits['a'] = MiniRegex::lower;
  return bits;
}();
inline constexpr std::array<char, 256> kRangeEnds = [] {
  std::array<char, 256> ends{};
  ends['0'] = '9';
  ends['1'] = '9';
  ends['A'] = 'Z';
  ends['a'] = 'z';
  return ends;
}();

// Whether c lies in a range whose bit is set in filter.
[[nodiscard]] static inline bool Passes(char c, int filter) {
  return (kClassBits[static_cast<unsigned char>(c)] & filter) != 0;
}
// Whether every character from `from` up to end is '*' (or none is left).
[[nodiscard]] static inline bool AllStars(const char* from, const char* end) {
  for (; from != end; ++from) {
    if (*from != MiniRegex::wild) return false;
  }
  return true;
}
// Stop flags for a stretch of pattern and input read into words, of which only the lowest
// counts: the first character that differs, or the first '[' of the pattern.
[[nodiscard]] static inline uint64_t RunStops(uint64_t pw, uint64_t iw) {
  return (pw ^ iw) | TextWords::FirstEqualFlags(pw, MiniRegex::bracketStart);
}
// How many of the first `left` characters of pat equal those of in, up to the first '[' in
// pat; both texts must hold `left` characters. Whole words, then one last word that overlaps
// the checked ones (those hold no stop, so a stop it finds is a new one); one character at a
// time only below four.
[[gnu::always_inline]] static inline size_t SameRun(const char* pat, const char* in, size_t left) {
  if (left >= 8) {
    size_t k = 0;
    do {
      const uint64_t stops = RunStops(TextWords::Load(pat + k, 8), TextWords::Load(in + k, 8));
      if (stops != 0) return k + TextWords::FirstFlagged(stops);
      k += 8;
    } while (k + 8 < left);
    const size_t tail = left - 8;
    const uint64_t stops = RunStops(TextWords::Load(pat + tail, 8), TextWords::Load(in + tail, 8));
    return stops != 0 ? tail + TextWords::FirstFlagged(stops) : left;
  }
  if (left >= 4) {
    // The first four and the last four in one word: a stop among the last four counts only
    // where the first four had none, so its place is left - 8 on from its byte.
    const uint64_t stops = RunStops(TextWords::LoadEnds(pat, left), TextWords::LoadEnds(in, left));
    if (stops == 0) return left;
    const size_t b = TextWords::FirstFlagged(stops);
    return b < 4 ? b : b + left - 8;
  }
  size_t k = 0;
  while (k != left && pat[k] == in[k] && pat[k] != MiniRegex::bracketStart) ++k;
  return k;
}

}  // namespace Relay::PatternText
