/*
 * Runs the format command as a user would call it, through the fixture's run(), and checks exit
 * status, standard output and standard error. Good input gives status 0 and one line of text; bad
 * input gives status 2, a message on standard error and nothing on standard output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FormatCommand.h"
#include "record/LargeNumberSeparators.h"
#include "tests/app/ToolCommandsTest.h"

namespace {

using ::testing::StartsWith;

// The tool prints in the user's numeric locale; the texts below are the English ones.
class FormatCommandTest : public ToolCommandsTest {
 protected:
  // The base fixture is set up first. A skip inside SetUp also keeps the test body from running,
  // so a different locale does not count as a failure.
  void SetUp() override {
    ToolCommandsTest::SetUp();
    if (LargeNumberSeparators::current() != LargeNumberSeparators::english())
      GTEST_SKIP() << "numeric locale is not English";
  }
};

TEST_F(FormatCommandTest, PrintsTheShortOrLongText) {
  // Digits are cut, not rounded: 1999999999 gives 1.99 where rounding would give 2.00. 7.77e20 is
  // 777 times 10^18, hence quintillion. The negative number keeps its digits and gets no scale
  // word.
  const struct {
    const char* number;
    const char* shortText;
    const char* longText;
  } cases[] = {
      {"0", "0.00", "0.00"},
      {"1234.5", "1,234.50", "1,234.50"},
      {"1500000", "1.50 mi", "1.50 million"},
      {"2.5e9", "2.50 bi", "2.50 billion"},
      {"7.77e20", "777.00 quinti", "777.00 quintillion"},
      {"1999999999", "1.99 bi", "1.99 billion"},
      {"-1234567", "-1,234,567.00", "-1,234,567.00"},
  };
  for (const auto& c : cases) {
    const RunResult s = run(runFormatCommand, {c.number});
    EXPECT_EQ(s.status, 0) << c.number;
    EXPECT_EQ(s.out, std::string(c.shortText) + "\n");
    const RunResult l = run(runFormatCommand, {c.number, "--long"});
    EXPECT_EQ(l.status, 0) << c.number;
    EXPECT_EQ(l.out, std::string(c.longText) + "\n");
    // The option may stand before or after the number with the same result.
    EXPECT_EQ(run(runFormatCommand, {"--long", c.number}).out, l.out) << c.number;
  }
}

// Text left over after the digits, as in 12abc, makes the whole word invalid, and an empty word is
// reported as a bad number rather than a missing one.
TEST_F(FormatCommandTest, RefusesWhatIsNotOneNumber) {
  const struct {
    std::vector<std::string> words;
    const char* says;
  } cases[] = {
      {{}, "format: needs a NUMBER"},
      {{"--long"}, "format: needs a NUMBER"},
      {{"12abc"}, "format: \"12abc\" is not a number"},
      {{""}, "format: \"\" is not a number"},
      {{"1", "2"}, "format: unexpected argument \"2\""},
  };
  for (const auto& c : cases) {
    const RunResult r = run(runFormatCommand, c.words);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, StartsWith(c.says));
  }
}

}  // namespace
