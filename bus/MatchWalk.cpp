#include "bus/MatchWalk.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "bus/IndexOutOfRangeError.h"
#include "bus/MiniRegex.h"
#include "bus/NotImplementedError.h"
#include "bus/PatternText.h"
#include "bus/TextWords.h"

namespace Relay {
namespace {

// A step of the walk either decides the match or leaves it to the next step.
enum class Verdict : uint8_t { kNo, kYes, kGoOn };

Verdict decided(bool result) {
  return result ? Verdict::kYes : Verdict::kNo;
}

bool elementMatches(char element, char c) {
  return element == c || element == MiniRegex::any;
}

std::string describe(std::string_view pattern, size_t p) {
  return "topic pattern \"" + std::string(pattern) + "\": the class at position " +
         std::to_string(p);
}

// Each throws the named error for the class at position p of pattern. Cold and out of line:
// only a malformed pattern comes here.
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

bool allPass(const char* from, const char* end, int filter) {
  for (; from != end; ++from) {
    if (!PatternText::Passes(*from, filter)) return false;
  }
  return true;
}

// The element at pat matched the input character at in: both move on.
Verdict advance(Cursor& c) {
  ++c.in;
  ++c.pat;
  if (c.in == c.inEnd) return decided(PatternText::AllStars(c.pat, c.patEnd));
  return Verdict::kGoOn;
}

// Outside a class, '?' and every literal but '[' match one character with no class
// test; a '*' facing a '*' in the input is such a literal, and a '[' may open a class,
// so it always stops the run. Stops at a '*' or '[' that needs its own step, or decides.
[[gnu::always_inline]] inline Verdict plainRun(Cursor& c) {
  for (;;) {
    const size_t left =
        static_cast<size_t>(std::min(c.patEnd - c.pat, c.inEnd - c.in));  // both ends stop it
    const size_t k = PatternText::SameRun(c.pat, c.in, left);
    c.in += k;
    c.pat += k;
    if (k == left)
      return c.in == c.inEnd ? decided(PatternText::AllStars(c.pat, c.patEnd)) : Verdict::kNo;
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
  if (element == MiniRegex::any) return decided(PatternText::AllStars(q + 1, c.patEnd));
  const char* j = TextWords::Find(c.in, c.inEnd, element);
  if (j == c.inEnd) return Verdict::kNo;
  const char* const last = c.inEnd - 1;
  while (j != last && j[1] == element) ++j;
  if (j == last) return decided(PatternText::AllStars(q + 1, c.patEnd));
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
    if (!PatternText::Passes(*j, active)) return Verdict::kNo;
    if (elementMatches(element, *j)) {
      if (j == last) return decided(PatternText::AllStars(q + 1, c.patEnd));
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
  if (elementMatches(ch, *c.in))
    return PatternText::Passes(*c.in, active) ? advance(c) : Verdict::kNo;
  if (ch != MiniRegex::wild) return Verdict::kNo;
  if (PatternText::AllStars(c.pat, c.patEnd)) return decided(allPass(c.in, c.inEnd, active));
  return filteredStar(c, active);
}

// With a class pending, a range group starts wherever its hyphen stands two on.
bool opensGroup(const Cursor& c, const char* at) {
  return c.patEnd - at > 4 && at[2] == MiniRegex::hyphen;
}

// The class bit of the range group at g, whose ends stand at g + 1 and g + 3.
int rangeBit(const Cursor& c, const char* g) {
  const uint8_t start = static_cast<unsigned char>(g[1]);
  if (PatternText::kRangeBits[start] == 0 || g[3] != PatternText::kRangeEnds[start])
    failRange(c.pattern(), c.offset(g));
  return PatternText::kRangeBits[start];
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
  if (PatternText::AllStars(c.pat, c.patEnd)) return Verdict::kYes;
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

}  // namespace

bool MatchWalk::IsMatch(std::string_view input, std::string_view pattern) {
  if (pattern == input) return true;
  if (pattern.empty()) return false;
  if (input.empty()) return MiniRegex::IsTailAllWild(pattern, 0);
  if (MiniRegex::IsTailAllWild(pattern, 0)) return true;
  Cursor c{input.data(), input.data() + input.size(), pattern.data(),
           pattern.data() + pattern.size(), pattern.data()};
  const Verdict step = plainRun(c);
  if (step != Verdict::kGoOn) return step == Verdict::kYes;
  return From(c.in, c.inEnd, c.pat, c.patEnd, c.patBegin);
}

bool MatchWalk::From(const char* in, const char* inEnd, const char* pat, const char* patEnd,
                     const char* patBegin) {
  Cursor c{in, inEnd, pat, patEnd, patBegin};
  for (;;) {
    Verdict step = special(c);
    if (step == Verdict::kGoOn) step = plainRun(c);
    if (step != Verdict::kGoOn) return step == Verdict::kYes;
  }
}

}  // namespace Relay
