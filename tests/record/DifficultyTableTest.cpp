#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/ContentFolder.h"
#include "record/GameContent.h"

namespace {

// One row of the difficulty table in the levels' README.
struct Row {
  int level = 0;
  int stage = 0;
  int firstTry = 0;
  std::vector<int> attempts;  // per seed; 0 for a level that seed never won
  int withinFive = 0;
  int withinMax = 0;
};

std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) {
    const size_t a = cell.find_first_not_of(' ');
    const size_t b = cell.find_last_not_of(' ');
    cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
  }
  return cells;
}

// The rows after the table's marker, up to the first blank line.
std::vector<Row> readTable(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line) && line.find("<!-- difficulty table") != 0) {
  }
  std::vector<Row> rows;
  std::getline(in, line);  // the head
  std::getline(in, line);  // the rule under it
  while (std::getline(in, line) && !line.empty()) {
    const std::vector<std::string> c = cellsOf(line);
    if (c.size() != 6) {
      ADD_FAILURE() << "not six cells: " << line;
      break;
    }
    Row r{std::stoi(c[0]), std::stoi(c[1]), std::stoi(c[2]), {}, std::stoi(c[4]), std::stoi(c[5])};
    std::stringstream seeds(c[3]);
    for (std::string t; seeds >> t;) r.attempts.push_back(t == "-" ? 0 : std::stoi(t));
    rows.push_back(r);
  }
  return rows;
}

// The measured table covers every shipped level, in order and in its stage, adds up, and
// shows the difficulty the stages are made for.
TEST(DifficultyTableTest, CoversEveryShippedLevelAndHoldsTheTargets) {
  const GameContent content = GameContent::load(ContentFolder::path());
  const std::vector<Row> rows = readTable(ContentFolder::file("levels/README.md"));
  ASSERT_EQ(static_cast<int>(rows.size()), content.levelCount());
  constexpr int kSeeds = 10;
  constexpr int kMaxAttempts = 10;
  size_t i = 0;
  for (size_t s = 0; s < content.stages.size(); ++s) {
    for (size_t l = 0; l < content.stages[s].levels.size(); ++l, ++i) {
      const Row& r = rows[i];
      EXPECT_EQ(r.level, static_cast<int>(i) + 1);
      EXPECT_EQ(r.stage, static_cast<int>(s) + 1) << "level " << r.level;
      ASSERT_EQ(r.attempts.size(), static_cast<size_t>(kSeeds)) << "level " << r.level;
      int five = 0;
      int within = 0;
      for (const int a : r.attempts) {
        five += a >= 1 && a <= 5;
        within += a >= 1 && a <= kMaxAttempts;
      }
      EXPECT_EQ(r.withinFive, five) << "level " << r.level;
      EXPECT_EQ(r.withinMax, within) << "level " << r.level;
      EXPECT_EQ(within, kSeeds) << "level " << r.level << " is not always cleared";
      if (s == 0) {
        EXPECT_GE(r.firstTry, 9) << "level " << r.level;
      }
      if (s == 4) {
        EXPECT_LE(r.firstTry, 4) << "level " << r.level;
        EXPECT_GE(five, 8) << "level " << r.level;
      }
    }
  }
}

}  // namespace
