/*
 * Checks the texts given to large amounts: grouped digits with two decimals below a million, and
 * above that a short number followed by a Latin-style name, abbreviated or in full. Separate
 * tables cover the name stems, the rounding edges, the split into significand and exponent, and
 * the separators of other locales. The last group changes the process's locale variables, so its
 * fixture saves them before each test and restores them afterwards.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "record/LargeNumber.h"
#include "record/ScientificNotation.h"

namespace {

const LargeNumberSeparators kEnglish = LargeNumberSeparators::english();

TEST(LargeNumberTest, WorkedExamplesGiveTheShortAndLongTexts) {
  const struct {
    double value;
    const char* shortText;
    const char* longText;
  } cases[] = {
      {0, "0.00", "0.00"},
      {25, "25.00", "25.00"},
      {1234.5, "1,234.50", "1,234.50"},
      {999999.99, "999,999.99", "999,999.99"},
      {1000000, "1.00 mi", "1.00 million"},
      {1500000, "1.50 mi", "1.50 million"},
      {123456789, "123.46 mi", "123.46 million"},
      {999999999, "999.99 mi", "999.99 million"},
      {2500000000, "2.50 bi", "2.50 billion"},
      {7.77e20, "777.00 quinti", "777.00 quintillion"},
      {1.234e35, "123.40 deci", "123.40 decillion"},
      {1e36, "1.00 undeci", "1.00 undecillion"},
  };
  // The name number is the exponent divided by 3, less 1, and the remainder sets the digits before
  // the point: 7.77e20 has 20 = 3 * 6 + 2, so number 5, "quinti", and 777.00. Note that 123456789
  // ends in .46 while 999999999 stays at 999.99 and does not become 1000.00.
  for (const auto& c : cases) {
    EXPECT_EQ(LargeNumber::ToShortString(c.value, kEnglish), c.shortText) << c.value;
    EXPECT_EQ(LargeNumber::ToString(c.value, kEnglish), c.longText) << c.value;
  }
}

TEST(LargeNumberTest, StemsFollowTheLatinNamingRules) {
  const struct {
    int n;
    const char* stem;
  } cases[] = {
      {1, "mi"},
      {9, "noni"},
      {10, "deci"},
      {11, "undeci"},
      {13, "tredeci"},
      {16, "sedeci"},
      {17, "septendeci"},
      {18, "octodeci"},
      {19, "novendeci"},
      {20, "viginti"},
      {23, "tresviginti"},
      {26, "sesviginti"},
      {27, "septemviginti"},
      {29, "novemviginti"},
      {30, "trigint"},
      {100, "centi"},
      {101, "uncenti"},
      {106, "sescenti"},
  };
  // Number n stands for 10^(3n + 3): 1 is a million and 11 is 10^36. For 1 to 11 the long name is
  // the stem with "llion" added.
  for (const auto& c : cases) EXPECT_EQ(LargeNumber::stem(c.n), c.stem) << c.n;
}

TEST(LargeNumberTest, JoiningLettersOfTheRarerPlaces) {
  const struct {
    int n;
    const char* stem;
  } cases[] = {
      {86, "sexoctogint"},        // 6 before eighty joins with x
      {83, "tresoctogint"},       // 3 before eighty joins with s
      {99, "novenonagint"},       // no letter before ninety
      {807, "septemoctingenti"},  // hundreds alone: m before eight hundred
      {907, "septenongenti"},     // none before nine hundred
      {207, "septenducenti"},     // n before the other hundreds
      {206, "seducenti"},         // no s before two hundred
      {306, "sestrecenti"},       // s (not x) before three hundred
      {160, "sexagintacenti"},    // an inner "a" stays; only trailing ones go
  };
  // The parts run from units to tens to hundreds, and the joining letter depends on the next part
  // present. 306 has no tens, so "se" meets "trecenti" directly and takes an s.
  for (const auto& c : cases) EXPECT_EQ(LargeNumber::stem(c.n), c.stem) << c.n;
}

TEST(LargeNumberTest, StemRefusesPowersWithoutAName) {
  // 0 would stand for the thousands, which are written out in digits, and 999 is the last number
  // with units, tens and hundreds.
  EXPECT_THROW((void)LargeNumber::stem(0), std::out_of_range);
  EXPECT_THROW((void)LargeNumber::stem(1000), std::out_of_range);
}

TEST(LargeNumberTest, EdgesOfThePlainAndLargeBranches) {
  const struct {
    double value;
    const char* shortText;
  } cases[] = {
      {999999.999, "1,000,000.00"},  // rounds up in the plain branch, no stem
      {-5, "-5.00"},
      {-1234567, "-1,234,567.00"},  // negative values always take the plain branch
      {0.125, "0.13"},              // an exact half rounds away from zero
      {-0.375, "-0.38"},
      {2.675, "2.67"},  // just below the half in binary
      {1.005, "1.00"},
      {0.015, "0.01"},
      {999.995, "1,000.00"},
      {-0.001, "0.00"},  // no sign on a text that reads as zero
      {-(1e15 + 0.125), "-1,000,000,000,000,000.13"},
      {-1.5e20, "-150,000,000,000,000,000,000.00"},
      {1999999999, "1.99 bi"},  // 1.999 999 999 is cut, not rounded
      {DBL_MAX, "179.77 uncenti"},
  };
  // 0.125 and 0.375 are exact in binary and so are true halves. 2.675 is stored slightly low and
  // rounds down. For DBL_MAX the exponent 308 = 3 * 102 + 2 gives name number 101 and three digits
  // before the point.
  for (const auto& c : cases) {
    EXPECT_EQ(LargeNumber::ToShortString(c.value, kEnglish), c.shortText) << c.value;
  }
}

TEST(LargeNumberTest, NonFiniteValuesGiveAText) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(LargeNumber::ToShortString(kInfinity, kEnglish), "inf");
  EXPECT_EQ(LargeNumber::ToShortString(-kInfinity, kEnglish), "-inf");
  EXPECT_EQ(LargeNumber::ToString(std::numeric_limits<double>::quiet_NaN(), kEnglish), "nan");
}

TEST(LargeNumberTest, ScientificNotationSplitsAtTheTruncatedLogarithm) {
  const struct {
    double value;
    uint16_t exponent;
    double significand;
  } cases[] = {
      {1000000, 6, 1.0},
      {999999999, 8, 9.99999999},
      {2.5e9, 9, 2.5},
      {DBL_MAX, 308, 1.7976931},
  };
  // The exponent is cut, not rounded: the logarithm of 999999999 lies just below 9, so it splits
  // into 8 and 9.99999999.
  for (const auto& c : cases) {
    const ScientificNotation sn = ScientificNotation::FromDouble(c.value);
    EXPECT_EQ(sn.exponent, c.exponent) << c.value;
    // The tolerance has to cover the shortened constant in the table: the significand of DBL_MAX
    // is 1.79769313..., about 3.5e-8 above the value listed.
    EXPECT_NEAR(sn.significand, c.significand, 1e-7) << c.value;
  }
}

TEST(LargeNumberTest, SeparatorsOfOtherLocalesAreUsedInBothBranches) {
  // The decimal separator comes first, the group separator second.
  const LargeNumberSeparators german{",", "."};
  // The group separator here is the narrow no-break space, which takes three bytes in UTF-8, so a
  // separator cannot be held in a single char.
  const LargeNumberSeparators french{",", "\u202f"};
  const LargeNumberSeparators ungrouped{".", ""};
  const struct {
    LargeNumberSeparators separators;
    double value;
    const char* shortText;
  } cases[] = {
      {german, 1234.5, "1.234,50"},     {german, 999999.99, "999.999,99"},
      {german, 2500000000, "2,50 bi"},  {french, 1234567.0 / 10, "123\u202f456,70"},
      {french, 123456789, "123,46 mi"}, {ungrouped, 1234.5, "1234.50"},
  };
  // With an empty group separator the digits simply run together, as in 1234.50.
  for (const auto& c : cases) {
    EXPECT_EQ(LargeNumber::ToShortString(c.value, c.separators), c.shortText) << c.value;
  }
  EXPECT_EQ(LargeNumber::ToString(7.77e20, german), "777,00 quintillion");
}

// Sets the three locale variables for one test and puts the old values back.
class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(kNames[i]);
      // Copied into a string because the pointer from getenv may become invalid once the variable
      // is changed, as happens on the next line. An unset variable leaves the optional empty,
      // which keeps it distinct from one set to "".
      if (old) m_saved[i] = old;
      unsetenv(kNames[i]);
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      // A variable that was unset before is removed again, not set to an empty text.
      if (m_saved[i]) {
        setenv(kNames[i], m_saved[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};

 private:
  std::optional<std::string> m_saved[3];
};

TEST_F(LocaleEnvironment, LcAllThenLcNumericThenLangNameTheLocale) {
  // SetUp has cleared all three variables, so there is no name to find yet. Each one set below
  // outranks those before it.
  EXPECT_EQ(LargeNumberSeparators::localeNameFromEnvironment(), "");
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(LargeNumberSeparators::localeNameFromEnvironment(), "de_DE.UTF-8");
  setenv("LC_NUMERIC", "fr_FR.UTF-8", 1);
  EXPECT_EQ(LargeNumberSeparators::localeNameFromEnvironment(), "fr_FR.UTF-8");
  setenv("LC_ALL", "", 1);  // set but empty does not count
  EXPECT_EQ(LargeNumberSeparators::localeNameFromEnvironment(), "fr_FR.UTF-8");
  setenv("LC_ALL", "POSIX", 1);
  EXPECT_EQ(LargeNumberSeparators::localeNameFromEnvironment(), "POSIX");
}

TEST_F(LocaleEnvironment, UnsetPlainOrMissingLocalesGiveEnglishSeparators) {
  EXPECT_EQ(LargeNumberSeparators::fromEnvironment(), kEnglish);
  // The plain C locales have no grouping of their own, and the last name is one that no system is
  // expected to have installed; both end in the English separators.
  for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8", "xx_NOWHERE.UTF-8"}) {
    setenv("LANG", name, 1);
    EXPECT_EQ(LargeNumberSeparators::fromEnvironment(), kEnglish) << name;
  }
}

TEST_F(LocaleEnvironment, AnInstalledGermanLocaleSwapsTheSeparators) {
  const LargeNumberSeparators german = LargeNumberSeparators::forLocale("de_DE.UTF-8");
  // forLocale falls back to English when the locale is not installed, so equality here means there
  // is nothing to test on this machine.
  if (german == kEnglish) GTEST_SKIP() << "de_DE.UTF-8 is not installed on this machine";
  setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
  EXPECT_EQ(LargeNumber::ToShortString(1234.5, LargeNumberSeparators::fromEnvironment()),
            "1.234,50");
}

}  // namespace
