/*
 * Runs the match command in its two forms, one input and pattern as arguments or tab-separated
 * pairs on standard input with --batch. Answers and matcher errors both go to standard output, so
 * in a batch every line gets its reply in place; standard error is kept for wrong usage. Status is
 * 0 when every pair was answered, 1 when one failed and 2 for wrong arguments.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MatchCommand.h"
#include "tests/app/ToolCommandsTest.h"

namespace {

using ::testing::StartsWith;

TEST_F(ToolCommandsTest, MatchPrintsTheMatcherResultOrItsError) {
  // The results are the matcher's own, not a shell's: *ab does not match xabab here. A closing
  // [0-9] at the end of the pattern reports an error, while the same set followed by * gives an
  // answer. A plain false still has status 0.
  const struct {
    const char* input;
    const char* pattern;
    const char* out;
    int status;
  } cases[] = {
      {"StartLevel", "Start*", "true\n", 0},
      {"StartLevel", "start*", "false\n", 0},
      {"xabab", "*ab", "false\n", 0},
      {"", "", "true\n", 0},
      {"", "a", "false\n", 0},
      {"Level12", "Level[0-9]*", "true\n", 0},
      {"Level5", "Level[0-9]", "error: index out of range\n", 1},
      {"x", "[0-8]?", "error: not implemented\n", 1},
  };
  for (const auto& c : cases) {
    const RunResult r = run(runMatchCommand, {c.input, c.pattern});
    EXPECT_EQ(r.status, c.status) << c.input << " / " << c.pattern;
    EXPECT_EQ(r.out, c.out) << c.input << " / " << c.pattern;
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(ToolCommandsTest, MatchRefusesAWrongNumberOfArguments) {
  // None, one and three words are refused; a lone word is taken for an input without a pattern.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, {"onlyInput"}, {"a", "b", "c"}}) {
    const RunResult r = run(runMatchCommand, words);
    EXPECT_EQ(r.status, 2) << words.size();
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, StartsWith("match: needs INPUT and PATTERN"));
  }
}

TEST_F(ToolCommandsTest, MatchBatchAnswersEveryLineInOrder) {
  // The last argument is what the command reads from standard input. On the CRLF line the carriage
  // return has to be dropped, or the pattern would not be empty and the answer would be false.
  const RunResult r = run(runMatchCommand, {"--batch"},
                          "StartLevel\tStart*\n"
                          "\t*\n"       // empty input
                          "a\t\n"       // empty pattern
                          "\t\r\n"      // both empty, CRLF line end
                          "abc\ta?c");  // last line without a newline
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "true\ntrue\nfalse\ntrue\ntrue\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(ToolCommandsTest, MatchBatchReportsBadLinesAndKeepsGoing) {
  const RunResult r = run(runMatchCommand, {"--batch"},
                          "Level5\tLevel[0-9]\n"
                          "no tab here\n"
                          "a\t[b-c]?\n"
                          "Level3\tLevel[0-9]?\n");
  // One bad line is enough for status 1, even though the last line succeeds. Line numbers in
  // messages count from 1.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "error: index out of range\n"
            "error: line 2 has no tab between input and pattern\n"
            "error: not implemented\n"
            "true\n");
}

// No lines means no answers and no error, unlike an empty line, which would lack its tab.
TEST_F(ToolCommandsTest, MatchBatchOnEmptyInputPrintsNothing) {
  const RunResult r = run(runMatchCommand, {"--batch"}, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

}  // namespace
