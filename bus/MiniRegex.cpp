#include "bus/MiniRegex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "bus/MatchWalk.h"
#include "bus/PatternText.h"
#include "bus/TextWords.h"

namespace Relay {
namespace {

// How far each range runs past its first end, by that end.
constexpr std::array<uint8_t, 256> kRangeSpans = [] {
  std::array<uint8_t, 256> spans{};
  for (size_t c = 0; c < spans.size(); ++c) {
    if (PatternText::kRangeBits[c] != 0) {
      spans[c] = static_cast<uint8_t>(PatternText::kRangeEnds[c] - static_cast<char>(c));
    }
  }
  return spans;
}();

// The four bytes "x-y]" of a lone range group whose first end is x, read as a word. A
// character that starts no range gets a word whose first byte is not that character, so no
// group read from a pattern equals it.
constexpr std::array<uint32_t, 256> kGroupWords = [] {
  std::array<uint32_t, 256> words{};
  for (size_t c = 0; c < words.size(); ++c) {
    if (PatternText::kRangeBits[c] == 0) {
      words[c] = c == 0 ? 1 : 0;
      continue;
    }
    words[c] = static_cast<uint32_t>(c) | static_cast<uint32_t>(MiniRegex::hyphen) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(PatternText::kRangeEnds[c])) << 16 |
               static_cast<uint32_t>(MiniRegex::bracketEnd) << 24;
  }
  return words;
}();

// What the quick step at a '*', '?' or '[' found: the answer, a run to go on with, or a
// pattern only the walk reads.
enum class Step : uint8_t { kNo, kYes, kRun, kWalk };

// The step of a lone well-formed group "[x-y]" at g on the input character got, when the
// element after the group is a literal or '?' and opens no further group: kRun when it takes
// got, kNo when not. Any other class is the walk's (kWalk), which reports a malformed one.
[[gnu::always_inline]] inline Step loneClass(const char* g, const char* patEnd, char got) {
  const ptrdiff_t room = patEnd - g;
  if (room < 6) return Step::kWalk;
  uint32_t group;  // "x-y]"
  std::memcpy(&group, g + 1, sizeof group);
  const uint8_t from = static_cast<uint8_t>(group);
  if (group != kGroupWords[from]) return Step::kWalk;
  if (room > 9 && g[7] == MiniRegex::hyphen) return Step::kWalk;
  const char element = g[5];
  // What a class lets through is a letter or a digit, so an element equal to it is a literal.
  const auto offset = static_cast<uint8_t>(static_cast<uint8_t>(got) - from);
  if (offset <= kRangeSpans[from] && (element == got || element == MiniRegex::any)) {
    return Step::kRun;
  }
  return element == MiniRegex::wild || element == MiniRegex::bracketStart ? Step::kWalk : Step::kNo;
}

// A '*' where a run stopped, so no literal: a last one takes the rest, and one with a plain
// element commits at the end of the first run of that element, as in the walk; for kRun, in
// and pat move to that element.
[[gnu::always_inline]] inline Step starStep(const char*& in, const char* inEnd, const char*& pat,
                                            const char* patEnd) {
  const char* const q = pat + 1;
  if (q == patEnd) return Step::kYes;
  const char element = *q;
  if (element == MiniRegex::wild) {
    return PatternText::AllStars(q, patEnd) ? Step::kYes : Step::kWalk;
  }
  if (element == MiniRegex::any) {
    return PatternText::AllStars(q + 1, patEnd) ? Step::kYes : Step::kNo;
  }
  const char* j = TextWords::Find(in, inEnd, element);
  if (j == inEnd) return Step::kNo;
  const char* const last = inEnd - 1;
  while (j != last && j[1] == element) ++j;
  if (j == last) return PatternText::AllStars(q + 1, patEnd) ? Step::kYes : Step::kNo;
  in = j;
  pat = q;
  return Step::kRun;
}

// The element at a '*', '?' or '[' where a run stopped; for kRun, in and pat move past it.
// '?' and lone classes restricting a '?' or a literal take one character.
[[gnu::always_inline]] inline Step quickStep(const char*& in, const char* inEnd, const char*& pat,
                                             const char* patEnd) {
  const char ch = *pat;
  if (ch == MiniRegex::wild) return starStep(in, inEnd, pat, patEnd);
  if (ch == MiniRegex::any) {
    ++in;
    ++pat;
    return Step::kRun;
  }
  if (ch != MiniRegex::bracketStart) return Step::kNo;
  const Step step = loneClass(pat, patEnd, *in);
  if (step == Step::kRun) {
    ++in;
    pat += 6;
  }
  return step;
}

// The functions below take both texts from in and pat on, with everything before them
// matched and both at an element start; patBegin is the pattern's first character, which
// the walk needs for its error messages. What no quick step reads goes to the walk.

// Runs of plain characters and the quick steps between them decide most patterns tried on a
// publish without the walk. A '*' facing a '*' is a literal in a run, and only a '[' stops it.
// One copy, out of line, for every entry that needs the loop.
[[gnu::noinline]] bool quick(const char* in, const char* inEnd, const char* pat, const char* patEnd,
                             const char* patBegin) {
  for (;;) {
    if (in == inEnd) return PatternText::AllStars(pat, patEnd);
    const size_t left = static_cast<size_t>(std::min(patEnd - pat, inEnd - in));
    const size_t k = PatternText::SameRun(pat, in, left);
    in += k;
    pat += k;
    if (k == left) return in == inEnd && PatternText::AllStars(pat, patEnd);
    const Step step = quickStep(in, inEnd, pat, patEnd);
    if (step == Step::kWalk) return MatchWalk::From(in, inEnd, pat, patEnd, patBegin);
    if (step != Step::kRun) return step == Step::kYes;
  }
}

// After a step: a rest that is one stretch of at most a word ending both texts is decided
// here; anything longer goes to the loop.
[[gnu::always_inline]] inline bool rest(const char* in, const char* inEnd, const char* pat,
                                        const char* patEnd, const char* patBegin) {
  const size_t left = static_cast<size_t>(inEnd - in);
  if (left == 0) return PatternText::AllStars(pat, patEnd);
  if (left <= 8 && patEnd - pat == inEnd - in) {
    const size_t k = PatternText::SameRun(pat, in, left);
    if (k == left) return true;
    const char ch = pat[k];
    if (ch != MiniRegex::wild && ch != MiniRegex::any && ch != MiniRegex::bracketStart) {
      return false;
    }
  }
  return quick(in, inEnd, pat, patEnd, patBegin);
}

// A '*' at pat where a run stopped (so it faces another input character and is no literal),
// and the rest after it; in is before inEnd. Out of line, so the paths that never meet a star
// do not carry its scan.
[[gnu::noinline]] bool starThenRest(const char* in, const char* inEnd, const char* pat,
                                    const char* patEnd, const char* patBegin) {
  const Step step = starStep(in, inEnd, pat, patEnd);
  if (step == Step::kWalk) return MatchWalk::From(in, inEnd, pat, patEnd, patBegin);
  if (step != Step::kRun) return step == Step::kYes;
  return rest(in, inEnd, pat, patEnd, patBegin);
}

// The element at pat where the run after a class stopped, and the rest after it.
[[gnu::always_inline]] inline bool stepAfterClassRun(const char* in, const char* inEnd,
                                                     const char* pat, const char* patEnd,
                                                     const char* patBegin) {
  switch (*pat) {
    case MiniRegex::wild:
      return starThenRest(in, inEnd, pat, patEnd, patBegin);
    case MiniRegex::any:
      break;
    case MiniRegex::bracketStart: {
      const Step step = loneClass(pat, patEnd, *in);
      if (step != Step::kRun) {
        return step == Step::kWalk && MatchWalk::From(in, inEnd, pat, patEnd, patBegin);
      }
      pat += 5;
      break;
    }
    default:
      return false;
  }
  return rest(in + 1, inEnd, pat + 1, patEnd, patBegin);
}

// After a lone class that took the character before in, with input left (in before inEnd):
// one more run and step before the loop, as topics are often matched class by class and a
// last stretch after the next step needs no loop either. Any longer path is handed on whole,
// to the loop, the star's step or the walk.
[[gnu::noinline]] bool restAfterClass(const char* in, const char* inEnd, const char* pat,
                                      const char* patEnd, const char* patBegin) {
  const size_t left = static_cast<size_t>(std::min(patEnd - pat, inEnd - in));
  size_t k;
  if (left > 8) {
    // Only the first word here; a longer run goes on in the loop.
    const uint64_t stops = PatternText::RunStops(TextWords::Load(pat, 8), TextWords::Load(in, 8));
    if (stops == 0) return quick(in + 8, inEnd, pat + 8, patEnd, patBegin);
    k = TextWords::FirstFlagged(stops);
  } else {
    k = PatternText::SameRun(pat, in, left);
    if (k == left) return in + k == inEnd && PatternText::AllStars(pat + k, patEnd);
  }
  return stepAfterClassRun(in + k, inEnd, pat + k, patEnd, patBegin);
}

}  // namespace

bool MiniRegex::matchUnequal(std::string_view input, std::string_view pattern, size_t same) {
  if (pattern.empty()) return false;
  if (input.empty()) return IsTailAllWild(pattern, 0);
  if (pattern[0] == wild && IsTailAllWild(pattern, 0)) return true;
  return quick(input.data() + same, input.data() + input.size(), pattern.data() + same,
               pattern.data() + pattern.size(), pattern.data());
}

// The header found the first element that is no plain character at k, and which it is, so
// each entry takes its own step at once; a pattern that step and one last stretch end needs
// no loop.
bool MiniRegex::matchAtStar(std::string_view input, std::string_view pattern, size_t k) {
  return starThenRest(input.data() + k, input.data() + input.size(), pattern.data() + k,
                      pattern.data() + pattern.size(), pattern.data());
}

bool MiniRegex::matchAtAny(std::string_view input, std::string_view pattern, size_t k) {
  return rest(input.data() + k + 1, input.data() + input.size(), pattern.data() + k + 1,
              pattern.data() + pattern.size(), pattern.data());
}

bool MiniRegex::matchAtBracket(std::string_view input, std::string_view pattern, size_t k) {
  const char* in = input.data() + k;
  const char* const inEnd = input.data() + input.size();
  const char* pat = pattern.data() + k;
  const char* const patEnd = pattern.data() + pattern.size();
  const Step step = loneClass(pat, patEnd, *in);
  if (step == Step::kRun) {
    if (in + 1 == inEnd) return PatternText::AllStars(pat + 6, patEnd);
    return restAfterClass(in + 1, inEnd, pat + 6, patEnd, pattern.data());
  }
  return step == Step::kWalk && MatchWalk::From(in, inEnd, pat, patEnd, pattern.data());
}

}  // namespace Relay
