#include <gtest/gtest.h>

#include <random>
#include <string>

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
    const reference::Outcome slow =
        reference::outcomeOf([&] { return reference::isMatch(input, pattern); });
    ASSERT_EQ(fast, slow) << "input \"" << input << "\", pattern \"" << pattern << "\"";
  }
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
