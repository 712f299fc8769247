#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bus/MatchWalk.h"
#include "bus/MiniRegex.h"
#include "bus/TopicPattern.h"
#include "tests/bus/ReferenceMatcher.h"

namespace {

// Short texts over a small alphabet, so runs, stars, classes and near-classes meet often.
std::string randomText(std::mt19937& rng, const std::string& alphabet, size_t maxLength) {
  std::uniform_int_distribution<size_t> length(0, maxLength);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string text(length(rng), ' ');
  for (char& c : text) c = alphabet[pick(rng)];
  return text;
}

// The one-shot path agrees with the bus's general walk, and the walk, run alone from the first
// character, with the step-by-step one written for the tests.
TEST(MiniRegexAgreementTest, TheShortcutsAgreeWithTheStepByStepWalk) {
  std::mt19937 rng(20240611);
  const std::string inputAlphabet = "aab05Zz*?[]-";
  const std::string patternAlphabet = "aab05Zz*?*[]-09azAZ";
  for (int n = 0; n < 200000; ++n) {
    const std::string input = randomText(rng, inputAlphabet, 8);
    std::string pattern = randomText(rng, patternAlphabet, 9);
    if (n % 3 == 0) pattern.insert(0, n % 2 ? "[0-9]" : "[a-zA-Z]");
    const reference::Outcome fast =
        reference::outcomeOf([&] { return Relay::MiniRegex::IsMatch(input, pattern); });
    const reference::Outcome walked =
        reference::outcomeOf([&] { return Relay::MatchWalk::IsMatch(input, pattern); });
    const reference::Outcome slow =
        reference::outcomeOf([&] { return reference::isMatch(input, pattern); });
    ASSERT_EQ(fast, walked) << "input \"" << input << "\", pattern \"" << pattern << "\"";
    ASSERT_EQ(walked, slow) << "input \"" << input << "\", pattern \"" << pattern << "\"";
  }
}

// An input made from the pattern, so that long texts meet their stops deep inside: classes and
// '?' become a character, a '*' a short run, and a few characters are then changed at random.
std::string inputNear(std::mt19937& rng, const std::string& pattern, const std::string& alphabet) {
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> runLength(0, 3);
  std::string input;
  for (size_t k = 0; k < pattern.size(); ++k) {
    const char c = pattern[k];
    if (c == '[' && k + 4 < pattern.size() && pattern[k + 2] == '-') {
      input += pattern[k + 1];  // a character inside the class; its element follows
      k += pattern[k + 4] == ']' ? 5 : 4;
      if (k < pattern.size() && pattern[k] != '?' && pattern[k] != '*') input.back() = pattern[k];
    } else if (c == '?') {
      input += alphabet[pick(rng)];
    } else if (c == '*') {
      for (int n = runLength(rng); n > 0; --n) input += alphabet[pick(rng)];
    } else {
      input += c;
    }
  }
  std::uniform_int_distribution<int> changes(0, 2);
  for (int n = changes(rng); n > 0 && !input.empty(); --n) {
    input[std::uniform_int_distribution<size_t>(0, input.size() - 1)(rng)] = alphabet[pick(rng)];
  }
  return input;
}

// Texts longer than a word, over every kind of character, with the patterns' own pieces
// (whole classes among them) picked often; a subscription's sorted topic must agree too.
TEST(MiniRegexAgreementTest, LongTextsAgreeWithTheStepByStepWalk) {
  std::mt19937 rng(20261226);
  const std::string alphabet("*?[]-09AZaz5qQ\0", 15);  // a zero byte is a character too
  const char* pieces[] = {"*",      "?", "[0-9]", "[1-9]", "[A-Z]", "[a-z]", "[a-zA-Z]", "[0-8]",
                          "[0-9x]", "[", "-",     "]",     "Level", "Start", "/",        "ab"};
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> pieceCount(0, 9);
  int matches = 0;
  int errors = 0;
  for (int n = 0; n < 200000; ++n) {
    std::string pattern;
    for (int k = pieceCount(rng); k > 0; --k) {
      pattern += n % 2 ? pieces[piece(rng)] : randomText(rng, alphabet, 3);
    }
    const std::string input =
        n % 4 == 0 ? randomText(rng, alphabet, 24) : inputNear(rng, pattern, alphabet);
    const reference::Outcome fast =
        reference::outcomeOf([&] { return Relay::MiniRegex::IsMatch(input, pattern); });
    const Relay::TopicPattern sorted(pattern);
    const reference::Outcome subscribed =
        reference::outcomeOf([&] { return sorted.Matches(input); });
    const reference::Outcome walked =
        reference::outcomeOf([&] { return Relay::MatchWalk::IsMatch(input, pattern); });
    const reference::Outcome slow =
        reference::outcomeOf([&] { return reference::isMatch(input, pattern); });
    ASSERT_EQ(fast, walked) << "input \"" << input << "\", pattern \"" << pattern << "\"";
    ASSERT_EQ(walked, slow) << "input \"" << input << "\", pattern \"" << pattern << "\"";
    ASSERT_EQ(subscribed, slow) << "input \"" << input << "\", pattern \"" << pattern << "\"";
    matches += slow == reference::Outcome::Match;
    errors += slow == reference::Outcome::OutOfRange || slow == reference::Outcome::NotImplemented;
  }
  // The texts must reach every kind of outcome often, or the comparison proves little.
  EXPECT_GT(matches, 20000);
  EXPECT_GT(errors, 5000);
}

// A subscription's sorted topic gives the walk's answer, and its errors, for every topic;
// names, prefixes and suffixes are made often, so the shortcuts meet stars and specials in the
// input.
TEST(MiniRegexAgreementTest, SortedTopicsAgreeWithTheStepByStepWalk) {
  std::mt19937 rng(20261225);
  const std::string alphabet = "aab0Z*?[]-";
  const char* shapes[] = {"", "*", "**", "ab*", "ab**", "a*b", "[0-9]*", "ab?"};
  for (int n = 0; n < 100000; ++n) {
    const std::string input = randomText(rng, alphabet, 7);
    std::string pattern = n % 2 ? randomText(rng, alphabet, 6) : randomText(rng, "ab0Z", 3);
    pattern += shapes[static_cast<size_t>(n) % std::size(shapes)];
    if (n % 5 == 0) pattern.insert(0, n % 2 ? "*" : "**");
    const Relay::TopicPattern sorted(pattern);
    const reference::Outcome fast = reference::outcomeOf([&] { return sorted.Matches(input); });
    const reference::Outcome slow =
        reference::outcomeOf([&] { return reference::isMatch(input, pattern); });
    ASSERT_EQ(fast, slow) << "input \"" << input << "\", pattern \"" << pattern << "\"";
  }
}

}  // namespace
