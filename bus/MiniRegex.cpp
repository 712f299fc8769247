#include "bus/MiniRegex.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "bus/IndexOutOfRangeError.h"
#include "bus/NotImplementedError.h"
#include "bus/TextWords.h"

namespace Relay {
namespace {

// Outcome of scanning the input for the element after a star: either the match is
// decided, or the star commits at input position j.
struct StarScan {
  bool decided;
  bool result;
  size_t j;
};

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

int rangeBit(std::string_view pattern, size_t p) {
  const char from = pattern[p + 1];
  const char to = pattern[p + 3];
  if (from == '0' && to == '9') return MiniRegex::numeric09;
  if (from == '1' && to == '9') return MiniRegex::numeric19;
  if (from == 'A' && to == 'Z') return MiniRegex::upper;
  if (from == 'a' && to == 'z') return MiniRegex::lower;
  failRange(pattern, p);
}

// A range group starts at p inside a class, or a class opens there.
bool startsRangeGroup(std::string_view pattern, size_t p, int pending) {
  return p + 4 < pattern.size() && pattern[p + 2] == MiniRegex::hyphen &&
         (pending != 0 || pattern[p] == MiniRegex::bracketStart);
}

// Adds the range group at p to pending; returns where the element walk resumes.
size_t readRangeGroup(std::string_view pattern, size_t p, int& pending) {
  if (p + 5 >= pattern.size()) failNoElement(pattern, p);
  pending |= rangeBit(pattern, p);
  if (pattern[p + 4] == MiniRegex::bracketEnd) return p + 5;
  // The next group's first end is this group's p + 4, so the walk resumes at p + 3.
  if (p + 7 < pattern.size() && pattern[p + 5] == MiniRegex::hyphen) return p + 3;
  failUnclosed(pattern, p);
}

bool allPass(std::string_view input, size_t from, int filter) {
  for (size_t k = from; k < input.size(); ++k) {
    if (!MiniRegex::Filter(input[k], filter)) return false;
  }
  return true;
}

// The star at q - 1 absorbs input until the element at q matches a character
// that the next input character does not also match.
StarScan scanStar(std::string_view input, std::string_view pattern, size_t i, size_t q,
                  int active) {
  const char element = pattern[q];
  const size_t last = input.size() - 1;
  for (size_t j = i;; ++j) {
    if (active != 0 && !MiniRegex::Filter(input[j], active)) return {true, false, 0};
    if (elementMatches(element, input[j])) {
      if (j == last) return {true, MiniRegex::IsTailAllWild(pattern, q + 1), 0};
      if (!elementMatches(element, input[j + 1])) return {false, false, j};
    } else if (j == last) {
      return {true, false, 0};
    }
  }
}

// The same for a star without a class: a '?' after it absorbs all input up to the last
// character; a literal commits at the end of the first run of that character.
StarScan scanStarUnfiltered(std::string_view input, std::string_view pattern, size_t i, size_t q) {
  const char element = pattern[q];
  const size_t last = input.size() - 1;
  if (element == MiniRegex::any) return {true, MiniRegex::IsTailAllWild(pattern, q + 1), 0};
  size_t j = TextWords::Find(input, i, element);
  if (j == std::string_view::npos) return {true, false, 0};
  while (j != last && input[j + 1] == element) ++j;
  if (j == last) return {true, MiniRegex::IsTailAllWild(pattern, q + 1), 0};
  return {false, false, j};
}

// Outside a class, every element but '*' and '[' matches one character without the
// class checks ('?' matches any), so such runs are compared up to eight
// characters at a time. Returns true with the result in matched when the match is
// decided; else i and p stand at the '*' or '[' that needs the full step.
bool plainRun(std::string_view input, std::string_view pattern, size_t& i, size_t& p,
              bool& matched) {
  matched = false;
  for (;;) {
    const size_t n = std::min({pattern.size() - p, input.size() - i, size_t{8}});
    if (n == 0) return true;  // pattern used up with input left
    const uint64_t pw = TextWords::Load(pattern.data() + p, n);
    const uint64_t iw = TextWords::Load(input.data() + i, n);
    const uint64_t stops = TextWords::BytesEqual(pw, MiniRegex::wild) |
                           TextWords::BytesEqual(pw, MiniRegex::bracketStart);
    const size_t run = stops != 0 ? TextWords::FirstFlagged(stops) : n;
    const uint64_t anyMask = (TextWords::BytesEqual(pw, MiniRegex::any) >> 7) * 0xFF;
    if (((pw ^ iw) & ~anyMask & TextWords::LowBytes(run)) != 0) return true;
    p += run;
    i += run;
    if (run < n) return false;
    if (i == input.size()) return matched = MiniRegex::IsTailAllWild(pattern, p), true;
  }
}

bool walk(std::string_view input, std::string_view pattern) {
  size_t i = 0;
  size_t p = 0;
  int pending = 0;
  for (;;) {
    bool matched = false;
    if (pending == 0 && plainRun(input, pattern, i, p, matched)) return matched;
    if (p >= pattern.size()) return false;
    if (startsRangeGroup(pattern, p, pending)) {
      p = readRangeGroup(pattern, p, pending);
      continue;
    }
    const int active = pending;
    const char ch = pattern[p];
    if (!elementMatches(ch, input[i])) {
      if (ch != MiniRegex::wild) return false;
      if (MiniRegex::IsTailAllWild(pattern, p)) return active == 0 || allPass(input, i, active);
      const StarScan scan = active == 0 ? scanStarUnfiltered(input, pattern, i, p + 1)
                                        : scanStar(input, pattern, i, p + 1, active);
      if (scan.decided) return scan.result;
      i = scan.j;
      p = p + 1;
      pending = 0;
      continue;
    }
    if (active != 0 && !MiniRegex::Filter(input[i], active)) return false;
    ++i;
    ++p;
    pending = 0;
    if (i == input.size()) return MiniRegex::IsTailAllWild(pattern, p);
  }
}

}  // namespace

bool MiniRegex::IsMatch(std::string_view input, std::string_view pattern) {
  if (TextWords::Equal(pattern, input)) return true;
  if (pattern.empty()) return false;
  if (input.empty()) return IsTailAllWild(pattern, 0);
  // Most patterns tried on a publish fail at once on a plain first character.
  const char first = pattern[0];
  if (first != input[0] && first != wild && first != any && first != bracketStart) return false;
  if (IsTailAllWild(pattern, 0)) return true;
  return walk(input, pattern);
}

}  // namespace Relay
