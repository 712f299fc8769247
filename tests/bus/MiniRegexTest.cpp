/*
 * Checks the topic pattern matcher through tables of input, pattern and expected outcome, and then
 * its helpers one by one. run() turns the two errors a pattern can raise into outcomes, so a table
 * can expect an error like any other result. The tables fix the matcher's unusual rules, such as
 * stars that never backtrack and classes that consume no character, and callers rely on exactly
 * these results.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "bus/IndexOutOfRangeError.h"
#include "bus/MiniRegex.h"
#include "bus/NotImplementedError.h"
#include "bus/PatternMatch.h"

namespace {

using Relay::IndexOutOfRangeError;
using Relay::MiniRegex;
using Relay::NotImplementedError;
using Relay::PatternMatch;

enum class Outcome { Match, NoMatch, OutOfRange, NotImplemented };

struct MatchCase {
  std::string_view input;
  std::string_view pattern;
  Outcome outcome;
};

// Only these two errors become outcomes; another exception escapes and fails the test.
Outcome run(std::string_view input, std::string_view pattern) {
  try {
    return MiniRegex::IsMatch(input, pattern) ? Outcome::Match : Outcome::NoMatch;
  } catch (const IndexOutOfRangeError&) {
    return Outcome::OutOfRange;
  } catch (const NotImplementedError&) {
    return Outcome::NotImplemented;
  }
}

constexpr Outcome T = Outcome::Match;
constexpr Outcome F = Outcome::NoMatch;

// A class only tests the character that the next element consumes. So "[0-9]5" matches the single
// character "5", and "[0-9]" with nothing after it is out of range. A star gives up at the first
// place the rest can continue: in "abcbc" the star of "a*c" stops before the first c, and the
// remaining "bc" makes it fail. The entries with zero bytes pass their lengths because a plain
// literal would end at the first zero.
constexpr MatchCase kCases[] = {
    {"StartLevel", "StartLevel", T},
    {"StartLevel", "*", T},
    {"StartLevel", "Start*", T},
    {"StartGame", "Start*", T},
    {"StartLevel", "*Level", T},
    {"StartL", "*Level", F},
    {"L", "*Level", F},
    {"StartLevel", "S*l", T},
    {"StartLevel", "Start?evel", T},
    {"StartLevel", "start*", F},  // case-sensitive
    {"StartLevel", "*t*", T},
    {"*", "*", T},
    {"*", "StartLevel", F},
    {"", "*", T},
    {"", "", T},
    {"", "a", F},
    {"a", "", F},
    {"abc", "abc*", T},
    {"abc", "a?c", T},
    {"a", "a?", F},
    {"xaab", "*ab", T},
    {"xabab", "*ab", F},  // no backtracking
    {"abcbc", "a*c", F},  // no backtracking
    {"aXbXc", "*X*c", T},
    {"aXbXc", "*Xc", F},
    {"ab", "*?", T},
    {"abx", "*?x", F},
    {"Level3", "Level[0-9]?", T},
    {"Level0", "Level[1-9]?", F},
    {"Level12", "Level[0-9]*", T},
    {"Level1x", "Level[0-9]*", F},
    {"x12y", "x[0-9]*y", F},  // the class is tested on the y too
    {"a125", "a[0-9]*5", T},
    {"Ab", "[A-Z]?[a-z]?", T},
    {"q", "[a-zA-Z]?", T},
    {"5", "[0-9]5", T},
    {"5", "[0-9]", Outcome::OutOfRange},
    {"a", "[b-c]?", Outcome::NotImplemented},
    {"[0-9]", "[0-9]", T},  // equal texts match before the class is read
    // A '[' that opens no group is a literal, zero characters after it too.
    {std::string_view("[\0\0\0\0a", 6), std::string_view("[\0\0\0\0?", 6), T},
    {std::string_view("x[\0\0\0\0a", 7), std::string_view("x[\0\0\0\0a", 7), T},
    {std::string_view("x[\0\0\0\0ab", 8), std::string_view("x[\0\0\0\0a?", 8), T},
};

TEST(MiniRegexTest, MatchesEveryCaseOfTheTable) {
  for (const MatchCase& c : kCases) {
    EXPECT_EQ(run(c.input, c.pattern), c.outcome)
        << "input \"" << c.input << "\", pattern \"" << c.pattern << "\"";
  }
}

// The two errors mean different things: a supported class with no element after it is out of
// range, while an unsupported range or a broken class end is not implemented. After a star no
// class is read, so the last case simply fails to match.
TEST(MiniRegexTest, MalformedClassesFailWithTheirOwnErrors) {
  constexpr MatchCase kMalformed[] = {
      {"Level5", "Level[0-9]", Outcome::OutOfRange},  // class at the very end
      {"x", "[0-9a-z]", Outcome::OutOfRange},         // second range with no element after
      {"x", "[0-8]?", Outcome::NotImplemented},       // unsupported range
      {"x", "[0-9x]?", Outcome::NotImplemented},      // neither ']' nor a range after it
      {"B", "[a-zB-Z]?", Outcome::NotImplemented},    // second range unsupported
      {"Level5", "Level*[0-9]", Outcome::NoMatch},    // '[' after a star is a literal
  };
  for (const MatchCase& c : kMalformed) {
    EXPECT_EQ(run(c.input, c.pattern), c.outcome)
        << "input \"" << c.input << "\", pattern \"" << c.pattern << "\"";
  }
}

// A character passes if one of the ranges holds it; '?' then consumes it and '!' matches itself.
TEST(MiniRegexTest, ClassesOfSeveralRangesAcceptAnyOfThem) {
  for (char c : std::string_view("09azAZ")) {
    EXPECT_TRUE(MiniRegex::IsMatch(std::string(1, c) + "!", "[0-9a-zA-Z]?!")) << c;
  }
  EXPECT_FALSE(MiniRegex::IsMatch("_!", "[0-9a-zA-Z]?!"));
  // Two classes in a row still consume nothing: '?' takes the 4 and the final 2 matches itself.
  EXPECT_TRUE(MiniRegex::IsMatch("Level42", "Level[1-9][0-9]?2"));
}

// The number is the index where the tail starts. An index past the end, such as 7 in "ab", counts
// as nothing left, while the tail "*b*" fails because of its b.
TEST(MiniRegexTest, TailAllWildHoldsForStarsAndForNothingLeft) {
  EXPECT_TRUE(MiniRegex::IsTailAllWild("ab**", 2));
  EXPECT_TRUE(MiniRegex::IsTailAllWild("ab", 2));
  EXPECT_TRUE(MiniRegex::IsTailAllWild("ab", 7));
  EXPECT_FALSE(MiniRegex::IsTailAllWild("a*b*", 1));
}

// The filter is a set of bits that can be combined with |, and 0 accepts nothing. '@' and '[' are
// the ASCII neighbours of 'A' and 'Z', so they catch a range that is one too wide.
TEST(MiniRegexTest, FilterAcceptsTheRangesOfItsBits) {
  struct Case {
    char c;
    int filter;
    bool accepted;
  };
  constexpr Case kFilterCases[] = {
      {'0', MiniRegex::numeric09, true},
      {'9', MiniRegex::numeric09, true},
      {'0', MiniRegex::numeric19, false},
      {'1', MiniRegex::numeric19, true},
      {'A', MiniRegex::upper, true},
      {'Z', MiniRegex::upper, true},
      {'a', MiniRegex::upper, false},
      {'z', MiniRegex::lower, true},
      {'@', MiniRegex::upper, false},
      {'[', MiniRegex::upper, false},
      {'5', MiniRegex::upper | MiniRegex::numeric09, true},
      {'q', 0, false},
  };
  for (const Case& c : kFilterCases) {
    EXPECT_EQ(MiniRegex::Filter(c.c, c.filter), c.accepted) << c.c << " " << c.filter;
  }
}

// MiniRegex takes the input first, so swapped arguments compile without complaint. In the second
// call "StartLevel" is the mask and holds no star, so the text "Start*" does not match.
TEST(MiniRegexTest, PatternMatchTakesTheMaskFirst) {
  EXPECT_TRUE(PatternMatch::IsMatch("Start*", "StartLevel"));
  EXPECT_FALSE(PatternMatch::IsMatch("StartLevel", "Start*"));
}

}  // namespace
