/*
 * Runs level show on a shipped level image and checks the printed table, its total and the
 * refusals. The output is parsed back into rows, so that position, kind and hit points can be
 * checked block by block, while the summary and total lines are compared as text. The fixture's
 * run() supplies status, output and errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/LevelCommand.h"
#include "platform/core/ContentFolder.h"
#include "tests/app/ToolCommandsTest.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// One printed row. The hit points stay text because the column can hold a word, unbreakable, as
// well as a number.
struct BlockRow {
  int x, y, kind;
  std::string size;
  std::string spin;
  std::string hp;
};

// The block rows of level show's output: the lines between the column heading and the total.
std::vector<BlockRow> blockRows(const std::string& out) {
  std::istringstream in(out);
  std::string line;
  std::vector<BlockRow> rows;
  std::getline(in, line);  // summary
  std::getline(in, line);  // heading
  // Stops at the total line, or at the end of the text if there is none, so output cut short still
  // ends the loop.
  while (std::getline(in, line) && !line.starts_with("total")) {
    std::istringstream fields(line);
    BlockRow row;
    fields >> row.x >> row.y >> row.kind >> row.size >> row.spin;
    // Skips the padding first, then takes the rest of the line, so a hit point text with spaces in
    // it would arrive whole.
    std::getline(fields >> std::ws, row.hp);
    rows.push_back(row);
  }
  return rows;
}

TEST_F(ToolCommandsTest, LevelShowListsTheBlocksOfTheFirstLevel) {
  const std::string image = ContentFolder::file("levels/stage1/level01.png");
  const RunResult r = run(runLevelCommand, {"show", image});
  // The error text is attached, so an image that cannot be read explains itself.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith(image + ": 15x4 pixels, 60 blocks; level index 0 counts as 1"));

  // level01.txt: four rows of fifteen, from the top A O A O; A is kind 0, O kind 3. Rows are
  // listed column by column from the left, each from the bottom up.
  const std::vector<BlockRow> rows = blockRows(r.out);
  ASSERT_EQ(rows.size(), 60u);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Four blocks to a column: row 5 gives x = 1 and y = 1. Since y counts from the bottom, even
    // rows are O, kind 3, and odd rows A, kind 0, so row 5 is kind 0.
    const int x = static_cast<int>(i / 4);
    const int y = static_cast<int>(i % 4);
    EXPECT_EQ(rows[i].x, x) << i;
    EXPECT_EQ(rows[i].y, y) << i;
    EXPECT_EQ(rows[i].kind, y % 2 == 0 ? 3 : 0) << i;
    EXPECT_EQ(rows[i].size, "1x1") << i;
    EXPECT_EQ(rows[i].spin, "0") << i;
    EXPECT_EQ(rows[i].hp, "5.00") << i;
  }
  // 60 blocks of 5 hit points each make 300.
  EXPECT_THAT(r.out, HasSubstr("\ntotal hp of breakable blocks: 300.00\n"));
}

// Base 3 times 2 gives 6 per block. Kind 3 fills two of the four rows and is left out of the
// total, so 30 blocks of 6 make 180.
TEST_F(ToolCommandsTest, LevelShowCountsHitPointsWithTheOptions) {
  const std::string image = ContentFolder::file("levels/stage1/level01.png");
  const RunResult r =
      run(runLevelCommand, {"show", image, "--base-hp", "3", "--unbreakable", "3", "--hp-x", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const BlockRow& row : blockRows(r.out)) {
    EXPECT_EQ(row.hp, row.kind == 3 ? "unbreakable" : "6.00") << row.x << "," << row.y;
  }
  EXPECT_THAT(r.out, HasSubstr("\ntotal hp of breakable blocks: 180.00\n"));
}

// Status 2 stands for a command line that is wrong in itself, status 1 for one that is well formed
// but whose image cannot be read or built.
TEST_F(ToolCommandsTest, LevelShowRefusesBadArgumentsAndFiles) {
  const std::string image = ContentFolder::file("levels/stage1/level01.png");
  const struct {
    std::vector<std::string> words;
    int status;
    std::string says;
  } cases[] = {
      {{"show"}, 2, "level show: needs an IMAGE"},
      {{"draw", image}, 2, "level: unknown subcommand \"draw\""},
      {{"show", image, "--level"}, 2, "level show: --level needs a value"},
      {{"show", image, "--level", "-1"},
       2,
       "level show: --level needs a whole number of at least 0, not \"-1\""},
      {{"show", image, "--templates", "0"},
       2,
       "level show: --templates needs a whole number of at least 1, not \"0\""},
      {{"show", image, "--colour", "red"}, 2, "level show: unknown option \"--colour\""},
      {{"show", image, image}, 2, "level show: unexpected \"" + image + "\""},
      // Kind 3 is in the image: three templates cannot build it.
      {{"show", image, "--templates", "3"}, 1, "level show: "},
      {{"show", "no-such.png"}, 1, "level show: "},
  };
  for (const auto& c : cases) {
    const RunResult r = run(runLevelCommand, c.words);
    EXPECT_EQ(r.status, c.status) << c.says;
    EXPECT_THAT(r.err, StartsWith(c.says));
    // A failure with the image must come before the first line is printed, so that no half table
    // is left on standard output.
    if (c.status == 1) {
      EXPECT_EQ(r.out, "") << r.err;
    }
  }
}

}  // namespace
