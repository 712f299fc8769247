#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/ContentFolder.h"
#include "record/GameContent.h"

namespace {

constexpr int kSeeds = 10;
constexpr int kMaxAttempts = 10;

// One row of the difficulty table in the levels' README.
struct Row {
  int level = 0;
  int stage = 0;
  int firstTry = 0;           // the new player's
  std::vector<int> attempts;  // the new player's, per seed; 0 for a level that seed never won
  int withinFive = 0;
  int withinMax = 0;
  int skilledFirstTry = 0;
  int skilledWithinFive = 0;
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

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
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
    if (c.size() != 8) {
      ADD_FAILURE() << "not eight cells: " << line;
      break;
    }
    Row r{std::stoi(c[0]), std::stoi(c[1]), std::stoi(c[2]), {},
          std::stoi(c[4]), std::stoi(c[5]), std::stoi(c[6]), std::stoi(c[7])};
    std::stringstream seeds(c[3]);
    for (std::string t; seeds >> t;) r.attempts.push_back(t == "-" ? 0 : std::stoi(t));
    rows.push_back(r);
  }
  return rows;
}

// The measured table covers every shipped level, in order and in its stage, adds up, and
// shows the ramp the stages are made for: a new player wins the first stage's levels at the
// first try in at least 7 of 10 seeds, no level's first-try wins fall more than 3 below the
// level before, every level is won within 5 attempts in at least 8 seeds, and the skilled
// player still loses some levels of stages 4 and 5 at the first try.
TEST(DifficultyTableTest, CoversEveryShippedLevelAndHoldsTheTargets) {
  const GameContent content = GameContent::load(ContentFolder::path());
  const std::vector<Row> rows = readTable(ContentFolder::file("levels/README.md"));
  ASSERT_EQ(static_cast<int>(rows.size()), content.levelCount());
  std::vector<int> skilledLosses(content.stages.size(), 0);
  size_t i = 0;
  for (size_t s = 0; s < content.stages.size(); ++s) {
    for (size_t l = 0; l < content.stages[s].levels.size(); ++l, ++i) {
      const Row& r = rows[i];
      EXPECT_EQ(r.level, static_cast<int>(i) + 1);
      EXPECT_EQ(r.stage, static_cast<int>(s) + 1) << "level " << r.level;
      ASSERT_EQ(r.attempts.size(), static_cast<size_t>(kSeeds)) << "level " << r.level;
      int first = 0;
      int five = 0;
      int within = 0;
      for (const int a : r.attempts) {
        first += a == 1;
        five += a >= 1 && a <= 5;
        within += a >= 1 && a <= kMaxAttempts;
      }
      EXPECT_EQ(r.firstTry, first) << "level " << r.level;
      EXPECT_EQ(r.withinFive, five) << "level " << r.level;
      EXPECT_EQ(r.withinMax, within) << "level " << r.level;
      EXPECT_GE(five, 8) << "level " << r.level << " is not won within 5 attempts often enough";
      if (s == 0) {
        EXPECT_GE(first, 7) << "level " << r.level;
      }
      if (i > 0) {
        EXPECT_GE(first, rows[i - 1].firstTry - 3) << "level " << r.level << " is a cliff";
      }
      skilledLosses[s] += kSeeds - r.skilledFirstTry;
    }
  }
  ASSERT_EQ(skilledLosses.size(), 5u);
  EXPECT_GT(skilledLosses[3], 0) << "the skilled player wins every level of stage 4 at once";
  EXPECT_GT(skilledLosses[4], 0) << "the skilled player wins every level of stage 5 at once";
}

// The chart beside the table is a PNG the README shows.
TEST(DifficultyTableTest, TheChartIsAPngTheReadmeShows) {
  const std::string readme = readAll(ContentFolder::file("levels/README.md"));
  EXPECT_NE(readme.find("](difficulty.png)"), std::string::npos);
  const std::string png = readAll(ContentFolder::file("levels/difficulty.png"));
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

}  // namespace
