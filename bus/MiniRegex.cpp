#include "bus/MiniRegex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "bus/IndexOutOfRangeError.h"
#include "bus/NotImplementedError.h"
#include "bus/TextWords.h"

namespace Relay {
namespace {

// A step of the walk either decides the match or leaves it to the next step.
enum class Verdict : uint8_t { kNo, kYes, kGoOn };

Verdict decided(bool result) {
  return result ? Verdict::kYes : Verdict::kNo;
}

// The class bits of every character, so a class test is one lookup.
constexpr std::array<uint8_t, 256> kClassBits = [] {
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

// The four ranges by their first end: the class bit, and the last end it needs.
constexpr std::array<uint8_t, 256> kRangeBits = [] {
  std::array<uint8_t, 256> bits{};
  bits['0'] = MiniRegex::numeric09;
  bits['1'] = MiniRegex::numeric19;
  bits['A'] = MiniRegex::upper;
  bits['a'] = MiniRegex::lower;
  return bits;
}();
constexpr std::array<char, 256> kRangeEnds = [] {
  std::array<char, 256> ends{};
  ends['0'] = '9';
  ends['1'] = '9';
  ends['A'] = 'Z';
  ends['a'] = 'z';
  return ends;
}();

bool passes(char c, int filter) {
  return (kClassBits[static_cast<unsigned char>(c)] & filter) != 0;
}

bool elementMatches(char element, char c) {
  return element == c || element == MiniRegex::any;
}

std::string describe(std::string_view pattern, size_t p) {
  return "topic pattern \"" + std::string(pattern) + "\": the class at position " +
         std::to_string(p);
}

// The throwing paths stay out of line, so the walk itself needs no large frame.
[[noreturn, gnu::cold, gnu::noinline]] void failRange(std::string_view pattern, size_t p) {
  throw NotImplementedError(describe(pattern, p) + " has the range " +
                            std::string(1, pattern[p + 1]) + "-" + std::string(1, pattern[p + 3]) +
                            "; only 0-9, 1-9, A-Z and a-z exist");
}

[[noreturn, gnu::cold, gnu::noinline]] void failUnclosed(std::string_view pattern, size_t p) {
  throw NotImplementedError(describe(pattern, p) +
                            " is not closed by ']' right after a range, nor followed by one");
}

[[noreturn, gnu::cold, gnu::noinline]] void failNoElement(std::string_view pattern, size_t p) {
  throw IndexOutOfRangeError(describe(pattern, p) + " has no element after it to restrict");
}

// The walk's place in both texts: in and pat are the next characters to match.
struct Cursor {
  const char* in;
  const char* inEnd;
  const char* pat;
  const char* patEnd;
  const char* patBegin;  // for the class reader and its error messages

  [[nodiscard]] std::string_view pattern() const {
    return {patBegin, static_cast<size_t>(patEnd - patBegin)};
  }
  [[nodiscard]] size_t offset(const char* at) const { return static_cast<size_t>(at - patBegin); }
};

bool allStars(const char* from, const char* end) {
  for (; from != end; ++from) {
    if (*from != MiniRegex::wild) return false;
  }
  return true;
}

bool allPass(const char* from, const char* end, int filter) {
  for (; from != end; ++from) {
    if (!passes(*from, filter)) return false;
  }
  return true;
}

// Stop flags for a stretch of pattern and input read into words, of which only the
// lowest counts: the first character that differs, or the first '[' of the pattern.
uint64_t runStops(uint64_t pw, uint64_t iw) {
  return (pw ^ iw) | TextWords::FirstEqualFlags(pw, MiniRegex::bracketStart);
}

// How many of the first `left` characters of pat equal those of in, up to the first '['
// in pat. Whole words, then one last word that overlaps the checked ones (those hold no
// stop, so a stop it finds is a new one); one character at a time only below four.
[[gnu::always_inline]] inline size_t sameRun(const char* pat, const char* in, size_t left) {
  if (left >= 8) {
    size_t k = 0;
    do {
      const uint64_t stops = runStops(TextWords::Load(pat + k, 8), TextWords::Load(in + k, 8));
      if (stops != 0) return k + TextWords::FirstFlagged(stops);
      k += 8;
    } while (k + 8 < left);
    const size_t tail = left - 8;
    const uint64_t stops = runStops(TextWords::Load(pat + tail, 8), TextWords::Load(in + tail, 8));
    return stops != 0 ? tail + TextWords::FirstFlagged(stops) : left;
  }
  if (left >= 4) {
    // The first four and the last four in one word: a stop among the last four counts only
    // where the first four had none, so its place is left - 8 on from its byte.
    const uint64_t stops = runStops(TextWords::LoadEnds(pat, left), TextWords::LoadEnds(in, left));
    if (stops == 0) return left;
    const size_t b = TextWords::FirstFlagged(stops);
    return b < 4 ? b : b + left - 8;
  }
  size_t k = 0;
  while (k != left && pat[k] == in[k] && pat[k] != MiniRegex::bracketStart) ++k;
  return k;
}

// The element at pat matched the input character at in: both move on.
Verdict advance(Cursor& c) {
  ++c.in;
  ++c.pat;
  if (c.in == c.inEnd) return decided(allStars(c.pat, c.patEnd));
  return Verdict::kGoOn;
}

// Outside a class, '?' and every literal but '[' match one character with no class
// test; a '*' facing a '*' in the input is such a literal, and a '[' may open a class,
// so it always stops the run. Stops at a '*' or '[' that needs its own step, or decides.
[[gnu::always_inline]] inline Verdict plainRun(Cursor& c) {
  for (;;) {
    const size_t left =
        static_cast<size_t>(std::min(c.patEnd - c.pat, c.inEnd - c.in));  // both ends stop it
    const size_t k = sameRun(c.pat, c.in, left);
    c.in += k;
    c.pat += k;
    if (k == left) return c.in == c.inEnd ? decided(allStars(c.pat, c.patEnd)) : Verdict::kNo;
    const char ch = *c.pat;
    if (ch == MiniRegex::wild || ch == MiniRegex::bracketStart) return Verdict::kGoOn;
    if (ch != MiniRegex::any) return Verdict::kNo;
    const Verdict step = advance(c);
    if (step != Verdict::kGoOn) return step;
  }
}

// A star without a class, with more than stars after it. A '?' after it absorbs all
// input up to the last character; a literal commits at the end of the first run of that
// character, and the walk goes on from there with the element after the star.
Verdict star(Cursor& c) {
  const char* const q = c.pat + 1;
  const char element = *q;
  if (element == MiniRegex::any) return decided(allStars(q + 1, c.patEnd));
  const char* j = TextWords::Find(c.in, c.inEnd, element);
  if (j == c.inEnd) return Verdict::kNo;
  const char* const last = c.inEnd - 1;
  while (j != last && j[1] == element) ++j;
  if (j == last) return decided(allStars(q + 1, c.patEnd));
  c.in = j;
  c.pat = q;
  return Verdict::kGoOn;
}

// The same for a star under a class, which every character the scan visits must pass.
Verdict filteredStar(Cursor& c, int active) {
  const char* const q = c.pat + 1;
  const char element = *q;
  const char* const last = c.inEnd - 1;
  for (const char* j = c.in;; ++j) {
    if (!passes(*j, active)) return Verdict::kNo;
    if (elementMatches(element, *j)) {
      if (j == last) return decided(allStars(q + 1, c.patEnd));
      if (!elementMatches(element, j[1])) {
        c.in = j;
        c.pat = q;
        return Verdict::kGoOn;
      }
    } else if (j == last) {
      return Verdict::kNo;
    }
  }
}

// The element at pat under the class bits in active.
Verdict classElement(Cursor& c, int active) {
  const char ch = *c.pat;
  if (elementMatches(ch, *c.in)) return passes(*c.in, active) ? advance(c) : Verdict::kNo;
  if (ch != MiniRegex::wild) return Verdict::kNo;
  if (allStars(c.pat, c.patEnd)) return decided(allPass(c.in, c.inEnd, active));
  return filteredStar(c, active);
}

// With a class pending, a range group starts wherever its hyphen stands two on.
bool opensGroup(const Cursor& c, const char* at) {
  return c.patEnd - at > 4 && at[2] == MiniRegex::hyphen;
}

// The class bit of the range group at g, whose ends stand at g + 1 and g + 3.
int rangeBit(const Cursor& c, const char* g) {
  const uint8_t start = static_cast<unsigned char>(g[1]);
  if (kRangeBits[start] == 0 || g[3] != kRangeEnds[start]) failRange(c.pattern(), c.offset(g));
  return kRangeBits[start];
}

// Reads the class that opens at pat; returns its bits, with pat at the element it restricts.
int readClass(Cursor& c) {
  int bits = 0;
  do {
    const char* const g = c.pat;
    if (c.patEnd - g <= 5) failNoElement(c.pattern(), c.offset(g));
    bits |= rangeBit(c, g);
    if (g[4] == MiniRegex::bracketEnd) {
      c.pat = g + 5;
    } else if (c.patEnd - g > 7 && g[5] == MiniRegex::hyphen) {
      c.pat = g + 3;  // the next group's first end is this group's g + 4
    } else {
      failUnclosed(c.pattern(), c.offset(g));
    }
  } while (opensGroup(c, c.pat));
  return bits;
}

// A '[' at pat: a class when a range group opens there, else a literal.
Verdict bracket(Cursor& c) {
  if (!opensGroup(c, c.pat)) {
    return *c.in == MiniRegex::bracketStart ? advance(c) : Verdict::kNo;
  }
  const int bits = readClass(c);
  return classElement(c, bits);
}

// A '*' at pat outside a class: a literal when the input holds a '*' there.
Verdict wildcard(Cursor& c) {
  if (*c.in == MiniRegex::wild) return advance(c);
  if (allStars(c.pat, c.patEnd)) return Verdict::kYes;
  return star(c);
}

// A '*', '[' or '?' at pat.
Verdict special(Cursor& c) {
  switch (*c.pat) {
    case MiniRegex::wild:
      return wildcard(c);
    case MiniRegex::any:
      return advance(c);
    default:
      return bracket(c);
  }
}

// The walk from the cursor on, both texts at an element start. Out of line, so the quick
// loop before it needs no large frame.
[[gnu::noinline]] bool walk(const char* in, const char* inEnd, const char* pat, const char* patEnd,
                            const char* patBegin) {
  Cursor c{in, inEnd, pat, patEnd, patBegin};
  for (;;) {
    Verdict step = special(c);
    if (step == Verdict::kGoOn) step = plainRun(c);
    if (step != Verdict::kGoOn) return step == Verdict::kYes;
  }
}

// How far each range runs past its first end, by that end.
constexpr std::array<uint8_t, 256> kRangeSpans = [] {
  std::array<uint8_t, 256> spans{};
  for (size_t c = 0; c < spans.size(); ++c) {
    if (kRangeBits[c] != 0) spans[c] = static_cast<uint8_t>(kRangeEnds[c] - static_cast<char>(c));
  }
  return spans;
}();

// The four bytes "x-y]" of a lone range group whose first end is x, read as a word. A
// character that starts no range gets a word whose first byte is not that character, so no
// group read from a pattern equals it.
constexpr std::array<uint32_t, 256> kGroupWords = [] {
  std::array<uint32_t, 256> words{};
  for (size_t c = 0; c < words.size(); ++c) {
    if (kRangeBits[c] == 0) {
      words[c] = c == 0 ? 1 : 0;
      continue;
    }
    words[c] = static_cast<uint32_t>(c) | static_cast<uint32_t>(MiniRegex::hyphen) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(kRangeEnds[c])) << 16 |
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
  if (element == MiniRegex::wild) return allStars(q, patEnd) ? Step::kYes : Step::kWalk;
  if (element == MiniRegex::any) return allStars(q + 1, patEnd) ? Step::kYes : Step::kNo;
  const char* j = TextWords::Find(in, inEnd, element);
  if (j == inEnd) return Step::kNo;
  const char* const last = inEnd - 1;
  while (j != last && j[1] == element) ++j;
  if (j == last) return allStars(q + 1, patEnd) ? Step::kYes : Step::kNo;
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

// Runs of plain characters and the quick steps between them decide most patterns tried on a
// publish without the walk. A '*' facing a '*' is a literal in a run, and only a '[' stops it.
[[gnu::noinline]] bool quick(const char* in, const char* inEnd, const char* pat, const char* patEnd,
                             const char* patBegin) {
  for (;;) {
    if (in == inEnd) return allStars(pat, patEnd);
    const size_t left = static_cast<size_t>(std::min(patEnd - pat, inEnd - in));
    const size_t k = sameRun(pat, in, left);
    in += k;
    pat += k;
    if (k == left) return in == inEnd && allStars(pat, patEnd);
    const Step step = quickStep(in, inEnd, pat, patEnd);
    if (step == Step::kWalk) return walk(in, inEnd, pat, patEnd, patBegin);
    if (step != Step::kRun) return step == Step::kYes;
  }
}

// After a step: the rest decided at once when it is one stretch of at most a word that ends
// both texts, so the loop and its frame are needed only for longer patterns.
[[gnu::always_inline]] inline bool rest(const char* in, const char* inEnd, const char* pat,
                                        const char* patEnd, const char* patBegin) {
  const size_t left = static_cast<size_t>(inEnd - in);
  if (left == 0) return allStars(pat, patEnd);
  if (left <= 8 && patEnd - pat == inEnd - in) {
    const size_t k = sameRun(pat, in, left);
    if (k == left) return true;
    const char ch = pat[k];
    if (ch != MiniRegex::wild && ch != MiniRegex::any && ch != MiniRegex::bracketStart) {
      return false;
    }
  }
  return quick(in, inEnd, pat, patEnd, patBegin);
}

// A '*' where a run stopped, and the rest after it. Out of line: its scan needs registers
// the steps around it would otherwise have to save.
[[gnu::noinline]] bool starThenRest(const char* in, const char* inEnd, const char* pat,
                                    const char* patEnd, const char* patBegin) {
  const Step step = starStep(in, inEnd, pat, patEnd);
  if (step == Step::kWalk) return walk(in, inEnd, pat, patEnd, patBegin);
  if (step != Step::kRun) return step == Step::kYes;
  return rest(in, inEnd, pat, patEnd, patBegin);
}

// After a class that left input to match, the rest with one more run and step before the
// loop: topics are often matched class by class, and a last stretch after the next step
// needs no loop either. Every longer path leaves by a tail call, so this needs no frame.
[[gnu::noinline]] bool restAfterClass(const char* in, const char* inEnd, const char* pat,
                                      const char* patEnd, const char* patBegin) {
  const size_t left = static_cast<size_t>(std::min(patEnd - pat, inEnd - in));
  size_t k;
  if (left > 8) {
    // Only the first word here; a longer run goes on in the loop.
    const uint64_t stops = runStops(TextWords::Load(pat, 8), TextWords::Load(in, 8));
    if (stops == 0) return quick(in + 8, inEnd, pat + 8, patEnd, patBegin);
    k = TextWords::FirstFlagged(stops);
  } else {
    k = sameRun(pat, in, left);
    if (k == left) return in + k == inEnd && allStars(pat + k, patEnd);
  }
  in += k;
  pat += k;
  switch (*pat) {
    case MiniRegex::wild:
      return starThenRest(in, inEnd, pat, patEnd, patBegin);
    case MiniRegex::any:
      break;
    case MiniRegex::bracketStart: {
      const Step step = loneClass(pat, patEnd, *in);
      if (step != Step::kRun) return step == Step::kWalk && walk(in, inEnd, pat, patEnd, patBegin);
      pat += 5;
      break;
    }
    default:
      return false;
  }
  return rest(in + 1, inEnd, pat + 1, patEnd, patBegin);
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
    if (in + 1 == inEnd) return allStars(pat + 6, patEnd);
    return restAfterClass(in + 1, inEnd, pat + 6, patEnd, pattern.data());
  }
  return step == Step::kWalk && walk(in, inEnd, pat, patEnd, pattern.data());
}

}  // namespace Relay
