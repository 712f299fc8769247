#pragma once
#include <string>
#include <string_view>

#include "bus/IndexOutOfRangeError.h"
#include "bus/MiniRegex.h"
#include "bus/NotImplementedError.h"

// The topic matcher's walk written step by step, one character at a time, with none of
// the shortcuts of the real one: tests and the fuzz target compare the two.
namespace reference {

// What one call of a matcher gave: a result or one of its two named errors.
enum class Outcome { Match, NoMatch, OutOfRange, NotImplemented };

template <class F>
Outcome outcomeOf(F&& match) {
  try {
    return match() ? Outcome::Match : Outcome::NoMatch;
  } catch (const Relay::IndexOutOfRangeError&) {
    return Outcome::OutOfRange;
  } catch (const Relay::NotImplementedError&) {
    return Outcome::NotImplemented;
  }
}

// Outcome of scanning the input for the element after a star: either the match is
// decided, or the star commits at input position j.
struct StarScan {
  bool decided;
  bool result;
  size_t j;
};

inline bool elementMatches(char element, char c) {
  return element == c || element == Relay::MiniRegex::any;
}

inline std::string describe(std::string_view pattern, size_t p) {
  return "topic pattern \"" + std::string(pattern) + "\": the class at position " +
         std::to_string(p);
}

inline int rangeBit(std::string_view pattern, size_t p) {
  const char from = pattern[p + 1];
  const char to = pattern[p + 3];
  if (from == '0' && to == '9') return Relay::MiniRegex::numeric09;
  if (from == '1' && to == '9') return Relay::MiniRegex::numeric19;
  if (from == 'A' && to == 'Z') return Relay::MiniRegex::upper;
  if (from == 'a' && to == 'z') return Relay::MiniRegex::lower;
  throw Relay::NotImplementedError(describe(pattern, p) + " has the range " + std::string(1, from) +
                                   "-" + std::string(1, to) + "; only 0-9, 1-9, A-Z and a-z exist");
}

// A range group starts at p inside a class, or a class opens there.
inline bool startsRangeGroup(std::string_view pattern, size_t p, int pending) {
  return p + 4 < pattern.size() && pattern[p + 2] == Relay::MiniRegex::hyphen &&
         (pending != 0 || pattern[p] == Relay::MiniRegex::bracketStart);
}

// Adds the range group at p to pending; returns where the element walk resumes.
inline size_t readRangeGroup(std::string_view pattern, size_t p, int& pending) {
  if (p + 5 >= pattern.size()) {
    throw Relay::IndexOutOfRangeError(describe(pattern, p) +
                                      " has no element after it to restrict");
  }
  pending |= rangeBit(pattern, p);
  if (pattern[p + 4] == Relay::MiniRegex::bracketEnd) return p + 5;
  // The next group's first end is this group's p + 4, so the walk resumes at p + 3.
  if (p + 7 < pattern.size() && pattern[p + 5] == Relay::MiniRegex::hyphen) return p + 3;
  throw Relay::NotImplementedError(
      describe(pattern, p) + " is not closed by ']' right after a range, nor followed by one");
}

inline bool allPass(std::string_view input, size_t from, int filter) {
  for (size_t k = from; k < input.size(); ++k) {
    if (!Relay::MiniRegex::Filter(input[k], filter)) return false;
  }
  return true;
}

// The star at q - 1 absorbs input until the element at q matches a character
// that the next input character does not also match.
inline StarScan scanStar(std::string_view input, std::string_view pattern, size_t i, size_t q,
                         int active) {
  const char element = pattern[q];
  const size_t last = input.size() - 1;
  for (size_t j = i;; ++j) {
    if (active != 0 && !Relay::MiniRegex::Filter(input[j], active)) return {true, false, 0};
    if (elementMatches(element, input[j])) {
      if (j == last) return {true, Relay::MiniRegex::IsTailAllWild(pattern, q + 1), 0};
      if (!elementMatches(element, input[j + 1])) return {false, false, j};
    } else if (j == last) {
      return {true, false, 0};
    }
  }
}

inline bool walk(std::string_view input, std::string_view pattern) {
  size_t i = 0;
  size_t p = 0;
  int pending = 0;
  for (;;) {
    if (p >= pattern.size()) return false;
    if (startsRangeGroup(pattern, p, pending)) {
      p = readRangeGroup(pattern, p, pending);
      continue;
    }
    const int active = pending;
    const char ch = pattern[p];
    if (!elementMatches(ch, input[i])) {
      if (ch != Relay::MiniRegex::wild) return false;
      if (Relay::MiniRegex::IsTailAllWild(pattern, p))
        return active == 0 || allPass(input, i, active);
      const StarScan scan = scanStar(input, pattern, i, p + 1, active);
      if (scan.decided) return scan.result;
      i = scan.j;
      p = p + 1;
      pending = 0;
      continue;
    }
    if (active != 0 && !Relay::MiniRegex::Filter(input[i], active)) return false;
    ++i;
    ++p;
    pending = 0;
    if (i == input.size()) return Relay::MiniRegex::IsTailAllWild(pattern, p);
  }
}

inline bool isMatch(std::string_view input, std::string_view pattern) {
  if (pattern == input) return true;
  if (pattern.empty()) return false;
  if (input.empty()) return Relay::MiniRegex::IsTailAllWild(pattern, 0);
  if (Relay::MiniRegex::IsTailAllWild(pattern, 0)) return true;
  return walk(input, pattern);
}

}  // namespace reference
