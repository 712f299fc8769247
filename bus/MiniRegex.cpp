#include "bus/MiniRegex.h"

#include <string>

#include "bus/IndexOutOfRangeError.h"
#include "bus/NotImplementedError.h"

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

int rangeBit(std::string_view pattern, size_t p) {
  const char from = pattern[p + 1];
  const char to = pattern[p + 3];
  if (from == '0' && to == '9') return MiniRegex::numeric09;
  if (from == '1' && to == '9') return MiniRegex::numeric19;
  if (from == 'A' && to == 'Z') return MiniRegex::upper;
  if (from == 'a' && to == 'z') return MiniRegex::lower;
  throw NotImplementedError(describe(pattern, p) + " has the range " + std::string(1, from) + "-" +
                            std::string(1, to) + "; only 0-9, 1-9, A-Z and a-z exist");
}

// Step A.2: a range group starts at p inside a class, or a class opens there.
bool startsRangeGroup(std::string_view pattern, size_t p, int pending) {
  return p + 4 < pattern.size() && pattern[p + 2] == MiniRegex::hyphen &&
         (pending != 0 || pattern[p] == MiniRegex::bracketStart);
}

// Step C: adds the group's range to pending; returns where the element walk resumes.
size_t readRangeGroup(std::string_view pattern, size_t p, int& pending) {
  if (p + 5 >= pattern.size()) {
    throw IndexOutOfRangeError(describe(pattern, p) + " has no element after it to restrict");
  }
  pending |= rangeBit(pattern, p);
  if (pattern[p + 4] == MiniRegex::bracketEnd) return p + 5;
  // The next group's first end is this group's p + 4, so the walk resumes at p + 3.
  if (p + 7 < pattern.size() && pattern[p + 5] == MiniRegex::hyphen) return p + 3;
  throw NotImplementedError(describe(pattern, p) +
                            " is not closed by ']' right after a range, nor followed by one");
}

bool allPass(std::string_view input, size_t from, int filter) {
  for (size_t k = from; k < input.size(); ++k) {
    if (!MiniRegex::Filter(input[k], filter)) return false;
  }
  return true;
}

// Step E: the star at q - 1 absorbs input until the element at q matches a character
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

bool walk(std::string_view input, std::string_view pattern) {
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
      if (ch != MiniRegex::wild) return false;
      if (MiniRegex::IsTailAllWild(pattern, p)) return active == 0 || allPass(input, i, active);
      const StarScan scan = scanStar(input, pattern, i, p + 1, active);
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
  if (pattern == input) return true;
  if (pattern.empty()) return false;
  if (input.empty()) return IsTailAllWild(pattern, 0);
  if (IsTailAllWild(pattern, 0)) return true;
  return walk(input, pattern);
}

bool MiniRegex::IsTailAllWild(std::string_view format, size_t startIndex) {
  for (size_t k = startIndex; k < format.size(); ++k) {
    if (format[k] != wild) return false;
  }
  return true;
}

bool MiniRegex::Filter(char input, int filter) {
  return ((filter & numeric09) != 0 && input >= '0' && input <= '9') ||
         ((filter & numeric19) != 0 && input >= '1' && input <= '9') ||
         ((filter & upper) != 0 && input >= 'A' && input <= 'Z') ||
         ((filter & lower) != 0 && input >= 'a' && input <= 'z');
}

}  // namespace Relay
