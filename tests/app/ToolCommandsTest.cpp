/*
 * Runs the tool's match, save, format and level commands as plain functions and checks their exit
 * status and everything they print. A fixture gives each test its own temporary folder, and run()
 * points the three standard descriptors at files there, calls the command and reads the files
 * back. Across the commands, status 2 means the arguments were refused and 1 means the work itself
 * failed. The redirection affects the whole process, so runs cannot overlap.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/FormatCommand.h"
#include "app/LevelCommand.h"
#include "app/MatchCommand.h"
#include "app/SaveCommand.h"
#include "platform/core/ContentFolder.h"
#include "record/LargeNumberSeparators.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Status keeps -1 until the command returns, a value that no test here expects.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps bytes as they are, which the save tests need for exact comparison. A file that
// cannot be opened reads as an empty string.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is on file before the
  // caller goes on. Opening it also drops any former content.
  std::ofstream(path, std::ios::binary) << text;
}

// Points one standard descriptor at a file for the scope's life. The commands write through C
// stdio (and match --batch reads std::cin, which is synced with stdin), so descriptors are
// swapped rather than stream buffers.
class FdRedirect {
 public:
  // dup keeps a second handle on the original target before dup2 replaces it; without that copy
  // there would be nothing to go back to.
  FdRedirect(int fd, const fs::path& file, int flags) : m_fd(fd), m_saved(dup(fd)) {
    const int target = open(file.c_str(), flags, 0600);
    dup2(target, fd);
    // After dup2 the standard descriptor refers to the file by itself, so this extra one can be
    // closed without ending the redirection.
    close(target);
  }
  ~FdRedirect() {
    // Puts the original target back first and only then closes the spare handle. Reversing the two
    // would leave nothing to restore from.
    dup2(m_saved, m_fd);
    close(m_saved);
  }
  // A copy would restore and close the same saved descriptor a second time, when that number might
  // already belong to another file.
  FdRedirect(const FdRedirect&) = delete;
  FdRedirect& operator=(const FdRedirect&) = delete;

 private:
  int m_fd;
  int m_saved;
};

// Each test gets its own folder for data files and the captured streams.
class ToolCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters inside this string with a unique ending and creates
    // the folder, so it needs a writable buffer and the string then holds the real path.
    std::string pattern = (fs::temp_directory_path() / "tooltests-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  // Also deletes the captured stdin, stdout and stderr files, since run() keeps them in the same
  // folder.
  void TearDown() override { fs::remove_all(m_dir); }

  // Only builds the path and creates nothing. The names stdin, stdout and stderr are used by
  // run(), which overwrites them on each call.
  [[nodiscard]] fs::path file(const std::string& name) const { return m_dir / name; }

  // Runs a command on the words as the tool's main would pass them, stdin fed from input.
  RunResult run(int (*command)(std::span<char*>), std::vector<std::string> words,
                const std::optional<std::string>& input = std::nullopt) {
    // The pointers lead into the strings of words, which is taken by value: the command gets
    // writable text as from a real main, and the caller's list stays unchanged.
    std::vector<char*> args;
    for (std::string& w : words) args.push_back(w.data());
    RunResult r;
    // Text still buffered from before the call has to go to the real streams now; flushed later,
    // it would land in the captured files.
    std::fflush(stdout);
    std::fflush(stderr);
    {
      FdRedirect out(STDOUT_FILENO, file("stdout"), O_WRONLY | O_CREAT | O_TRUNC);
      FdRedirect err(STDERR_FILENO, file("stderr"), O_WRONLY | O_CREAT | O_TRUNC);
      // Must come before the redirect below, which opens the file without O_CREAT. With no input
      // given the file is empty, so a command that reads stdin meets the end at once instead of
      // waiting for a terminal.
      writeText(file("stdin"), input.value_or(""));
      FdRedirect in(STDIN_FILENO, file("stdin"), O_RDONLY);
      // An earlier run may have left the end-of-file mark on both stdin and cin, which would make
      // the next batch see no input at all.
      std::clearerr(stdin);
      std::cin.clear();
      r.status = command(args);
      // Has to happen inside this block. Once the redirects are undone, buffered output would go
      // to the real streams and be missing from the result.
      std::fflush(stdout);
      std::fflush(stderr);
      std::clearerr(stdin);
      std::cin.clear();
    }
    // Read after the block has ended, when the output is flushed and the descriptors point to
    // their old targets again.
    r.out = readText(file("stdout"));
    r.err = readText(file("stderr"));
    return r;
  }

 private:
  fs::path m_dir;
};

// ---- match ----

TEST_F(ToolCommandsTest, MatchPrintsTheMatcherResultOrItsError) {
  // A pattern that does not match is an ordinary answer: "start*" against "StartLevel" prints
  // false with status 0, as case counts. Only an error raised by the matcher gives status 1, and
  // its text goes to stdout while stderr stays empty.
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
  // Tries no words, one and three, so both too few and too many are covered. The single word is
  // not "--batch", which would be accepted alone.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, {"onlyInput"}, {"a", "b", "c"}}) {
    const RunResult r = run(runMatchCommand, words);
    EXPECT_EQ(r.status, 2) << words.size();
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, StartsWith("match: needs INPUT and PATTERN"));
  }
}

TEST_F(ToolCommandsTest, MatchBatchAnswersEveryLineInOrder) {
  // Each line holds an input, a tab and a pattern, and gets one line of answer. In the fourth line
  // the carriage return must be dropped, or the pattern would be "\r" and not empty. The last line
  // counts although no newline ends it.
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
  // One bad line is enough for status 1, even though the last line was answered normally.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "error: index out of range\n"
            "error: line 2 has no tab between input and pattern\n"
            "error: not implemented\n"
            "true\n");
}

TEST_F(ToolCommandsTest, MatchBatchOnEmptyInputPrintsNothing) {
  const RunResult r = run(runMatchCommand, {"--batch"}, "");
  // No lines means no failed line, so this is a success and not a usage error.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

// ---- save ----

class SaveCommandTest : public ToolCommandsTest {
 protected:
  // Makes the test folder first, then only chooses a path in it. The "new" command is what puts a
  // record there.
  void SetUp() override {
    ToolCommandsTest::SetUp();
    m_save = file("record.gd").string();
  }

  // save show, parsed; fails the test on a bad exit or bad JSON.
  nlohmann::ordered_json show() {
    // A non-empty stderr counts as a failure even with status 0, so show may not print warnings
    // for a good record.
    const RunResult r = run(runSaveCommand, {"show", m_save});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return nlohmann::ordered_json::parse(r.out);
  }

  // The result points into the caller's JSON, so pass a named variable and not a temporary. Check
  // it for null before use.
  static const nlohmann::ordered_json* skill(const nlohmann::ordered_json& record, int type) {
    for (const auto& entry : record["listSkillData"]) {
      if (entry["skillType"] == type) return &entry;
    }
    return nullptr;
  }

  std::string m_save;
};

TEST_F(SaveCommandTest, NewWritesAFreshRecordThatShowReadsBack) {
  ASSERT_EQ(run(runSaveCommand, {"new", m_save}).status, 0);
  ASSERT_TRUE(fs::exists(m_save));
  const nlohmann::ordered_json record = show();

  std::vector<std::string> keys;
  // Gathers the names in the order show printed them, which makes a moved member fail just like a
  // missing one.
  for (const auto& [key, value] : record.items()) keys.push_back(key);
  EXPECT_THAT(keys, ::testing::ElementsAre(
                        "currentLevel", "currentPlayDay", "lastRewardTime", "lastVipRewardTime",
                        "systemTime", "isVibrationEnabled", "volume", "willAskForRate",
                        "hasUnlockedPiggyBank", "hasUnlockedWheel", "hasUnlockedChallenge", "gold",
                        "goldOnHold", "diamond", "ticket", "listSkillData", "listSkillUnlocked",
                        "enduranceLevel", "energyLevel", "speedLevel", "tripleBallsItemNum",
                        "shootBallsItemNum"));

  // One entry per skill in type order; BallNum, PadSize, LeftGun, RightGun and MoneyMultiplier
  // start unlocked.
  const auto& skills = record["listSkillData"];
  // Guards the fixed loop below, which would read past the end of a shorter list.
  ASSERT_EQ(skills.size(), 13u);
  for (int i = 0; i < 13; ++i) {
    const auto& entry = skills[i];
    std::vector<std::string> fields;
    for (const auto& [key, value] : entry.items()) fields.push_back(key);
    EXPECT_THAT(fields, ::testing::ElementsAre("skillType", "skillLevel", "isUnlocked")) << i;
    EXPECT_EQ(entry["skillType"], i);
    EXPECT_TRUE(entry["skillLevel"].is_number_integer()) << i;
    // Skill types equal list positions in a fresh record, so i serves for both: type 1 starts
    // locked, for example, and type 2 unlocked.
    const bool startsUnlocked = i == 0 || i == 2 || i == 3 || i == 4 || i == 5;
    EXPECT_EQ(entry["isUnlocked"], startsUnlocked) << i;
  }
  EXPECT_TRUE(record["listSkillUnlocked"].is_null());
}

TEST_F(SaveCommandTest, SetChangesMembersAndSkillsByName) {
  ASSERT_EQ(run(runSaveCommand, {"new", m_save}).status, 0);
  // The untouched members are later compared with this copy, so the test does not depend on what
  // their default values are.
  const nlohmann::ordered_json before = show();
  const RunResult r =
      run(runSaveCommand,
          {"set", m_save, "gold=1e6", "currentLevel=12", "systemTime=638412345678901234",
           "skill.BallNum.level=3", "skill.BallNum.unlocked=true", "skill.CloneNum.unlocked=1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const nlohmann::ordered_json after = show();

  // The text "1e6" has to be read as a number with an exponent, giving 1000000, and the comparison
  // is exact.
  EXPECT_EQ(after["gold"].get<double>(), 1e6);
  EXPECT_EQ(after["currentLevel"], 12);
  // Beyond a double's 53 bits: the tick count must come through as an exact integer.
  ASSERT_TRUE(after["systemTime"].is_number_integer());
  // Read as int64_t, since the value is far above the 32-bit limit of 2147483647.
  EXPECT_EQ(after["systemTime"].get<int64_t>(), 638412345678901234);
  const auto* ballNum = skill(after, 0);
  ASSERT_NE(ballNum, nullptr);
  EXPECT_EQ((*ballNum)["skillLevel"], 3);
  EXPECT_EQ((*ballNum)["isUnlocked"], true);
  const auto* cloneNum = skill(after, 1);
  ASSERT_NE(cloneNum, nullptr);
  EXPECT_EQ((*cloneNum)["isUnlocked"], true);
  EXPECT_TRUE(after["listSkillUnlocked"].is_null());

  // Everything not named keeps its value.
  for (const char* key : {"currentPlayDay", "lastRewardTime", "volume", "diamond", "ticket",
                          "enduranceLevel", "shootBallsItemNum"}) {
    EXPECT_EQ(after[key], before[key]) << key;
  }
  // The skill of type 2 lies next to the changed ones but was not named, so its whole entry must
  // be equal.
  EXPECT_EQ(after["listSkillData"][2], before["listSkillData"][2]);
}

TEST_F(SaveCommandTest, BadAssignmentsExit2NamingTheArgumentAndLeaveTheFileAlone) {
  ASSERT_EQ(run(runSaveCommand, {"new", m_save}).status, 0);
  // The reference for all the rows below: each failed set must leave exactly these bytes.
  const std::string bytes = readText(m_save);
  const struct {
    const char* argument;
    const char* says;
  } cases[] = {
      {"gold", "\"gold\" is not key=value"},
      {"nosuch=1", "the record has no member \"nosuch\""},
      {"currentLevel=twelve", "\"currentLevel=twelve\": \"twelve\" is not a whole number"},
      {"currentLevel=3000000000", "is not a whole number in this member's range"},
      {"currentLevel=", "is not a whole number"},
      {"gold=lots", "\"gold=lots\": \"lots\" is not a number"},
      {"isVibrationEnabled=yes", "\"isVibrationEnabled=yes\": write true or false"},
      {"listSkillData=1", "lists are not set whole"},
      {"skill.Fireball.level=1", "no skill \"Fireball\"; skills are BallNum CloneNum"},
      {"skill.BallNum.colour=red", "write skill.NAME.level or skill.NAME.unlocked"},
      {"skill.BallNum.level=2.5", "\"skill.BallNum.level=2.5\": \"2.5\" is not a whole number"},
  };
  // Each row runs "gold=5" before its bad argument. If set wrote assignments one by one, gold
  // would already be changed on disk when the second one is refused.
  for (const auto& c : cases) {
    // A good assignment in front must not be written either.
    const RunResult r = run(runSaveCommand, {"set", m_save, "gold=5", c.argument});
    EXPECT_EQ(r.status, 2) << c.argument;
    EXPECT_THAT(r.err, StartsWith("save set: ")) << c.argument;
    EXPECT_THAT(r.err, HasSubstr(c.says)) << c.argument;
    EXPECT_EQ(readText(m_save), bytes) << c.argument;
  }
}

TEST_F(SaveCommandTest, UnreadableFilesExit1WithTheReadersMessage) {
  ASSERT_EQ(run(runSaveCommand, {"new", m_save}).status, 0);
  const std::string bytes = readText(m_save);
  ASSERT_GT(bytes.size(), 100u);
  // Cuts a valid record in half, so the start still reads as a save stream and the damage is its
  // early end.
  writeText(m_save, bytes.substr(0, bytes.size() / 2));

  const RunResult shown = run(runSaveCommand, {"show", m_save});
  EXPECT_EQ(shown.status, 1);
  // Nothing may reach stdout before the damage is found, or a caller could take part of a record
  // for the whole.
  EXPECT_EQ(shown.out, "");
  EXPECT_THAT(shown.err, StartsWith("save: "));
  EXPECT_THAT(shown.err, HasSubstr(m_save));
  EXPECT_THAT(shown.err, HasSubstr("save stream damaged at byte"));

  const RunResult set = run(runSaveCommand, {"set", m_save, "gold=1"});
  EXPECT_EQ(set.status, 1);
  EXPECT_THAT(set.err, HasSubstr("save stream damaged at byte"));
  // The failed set must keep the damaged file as it is, with no repair and no fresh record in its
  // place.
  EXPECT_EQ(readText(m_save), bytes.substr(0, bytes.size() / 2));
}

TEST_F(SaveCommandTest, MissingFilesAndBadVerbs) {
  const std::string missing = file("none.gd").string();
  const RunResult shown = run(runSaveCommand, {"show", missing});
  EXPECT_EQ(shown.status, 1);
  // Compared in full, with the quoted path and the closing newline, where the set message below is
  // only checked for its advice.
  EXPECT_EQ(shown.err, "save: no file at \"" + missing + "\"\n");
  const RunResult set = run(runSaveCommand, {"set", missing, "gold=1"});
  EXPECT_EQ(set.status, 1);
  EXPECT_THAT(set.err, HasSubstr("make one with save new"));
  EXPECT_FALSE(fs::exists(missing));

  // These fail on the shape of the command line. The "erase" and "set" rows use the path of a
  // record that was never created, yet the answer is the usage text and not a missing file.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, {"show"}, {"erase", m_save}, {"set", m_save}, {"new"}}) {
    const RunResult r = run(runSaveCommand, words);
    EXPECT_EQ(r.status, 2) << words.size();
    EXPECT_THAT(r.err, StartsWith("usage: brickwave-tool save show FILE"));
  }
}

// ---- format ----

// The tool prints in the user's numeric locale; the texts below are the English ones.
class FormatCommandTest : public ToolCommandsTest {
 protected:
  void SetUp() override {
    ToolCommandsTest::SetUp();
    // Skipping in SetUp keeps the test body from running, while TearDown still removes the folder
    // made by the base class.
    if (LargeNumberSeparators::current() != LargeNumberSeparators::english())
      GTEST_SKIP() << "numeric locale is not English";
  }
};

TEST_F(FormatCommandTest, PrintsTheShortOrLongText) {
  // Below a million the digits are grouped, so 1234.5 gives "1,234.50"; from there on a scale word
  // is used, and 7.77e20 divided by 1e18 gives 777 quintillion. Extra digits are cut, not rounded:
  // 1999999999 is 1.99 billion. The negative row gets no scale word, although its size is above a
  // million.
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
    // The flag may stand on either side of the number, and both orders must print the same text.
    EXPECT_EQ(run(runFormatCommand, {"--long", c.number}).out, l.out) << c.number;
  }
}

TEST_F(FormatCommandTest, RefusesWhatIsNotOneNumber) {
  // The number has to use up the whole word, so "12abc" is refused instead of being read as 12. A
  // lone "--long" counts as a missing number, not as a bad one.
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

// ---- level ----

struct BlockRow {
  // Column, row and block kind as numbers; the remaining columns stay text, so tests compare them
  // exactly as printed.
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
  // The first two lines are dropped without a look, so a change in the number of lines above the
  // table would shift the rows read here.
  std::getline(in, line);  // summary
  std::getline(in, line);  // heading
  // Also ends when the output runs out, so a listing without a total still returns its rows. The
  // tests check the total line separately.
  while (std::getline(in, line) && !line.starts_with("total")) {
    std::istringstream fields(line);
    BlockRow row;
    fields >> row.x >> row.y >> row.kind >> row.size >> row.spin;
    // Takes the rest of the line, not one word, so a hit point text with a space in it stays
    // whole. std::ws first skips the padding between the columns.
    std::getline(fields >> std::ws, row.hp);
    rows.push_back(row);
  }
  return rows;
}

TEST_F(ToolCommandsTest, LevelShowListsTheBlocksOfTheFirstLevel) {
  const std::string image = ContentFolder::file("levels/stage1/level01.png");
  const RunResult r = run(runLevelCommand, {"show", image});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith(image + ": 15x4 pixels, 60 blocks; level index 0 counts as 1"));

  // level01.txt: four rows of fifteen, from the top A O A O; A is kind 0, O kind 3. Rows are
  // listed column by column from the left, each from the bottom up.
  const std::vector<BlockRow> rows = blockRows(r.out);
  // Fifteen columns of four rows. It must hold before the loop, which takes its range from the
  // list itself and would accept a short one.
  ASSERT_EQ(rows.size(), 60u);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Four rows make one column, so the index splits by 4: row 6 of the listing is x 1 and y 2.
    const int x = static_cast<int>(i / 4);
    const int y = static_cast<int>(i % 4);
    EXPECT_EQ(rows[i].x, x) << i;
    EXPECT_EQ(rows[i].y, y) << i;
    // y counts from the bottom, where the image has an O row, so even y means kind 3 and odd y
    // kind 0.
    EXPECT_EQ(rows[i].kind, y % 2 == 0 ? 3 : 0) << i;
    EXPECT_EQ(rows[i].size, "1x1") << i;
    EXPECT_EQ(rows[i].spin, "0") << i;
    EXPECT_EQ(rows[i].hp, "5.00") << i;
  }
  // 60 blocks at 5.00 each.
  EXPECT_THAT(r.out, HasSubstr("\ntotal hp of breakable blocks: 300.00\n"));
}

TEST_F(ToolCommandsTest, LevelShowCountsHitPointsWithTheOptions) {
  const std::string image = ContentFolder::file("levels/stage1/level01.png");
  // The value after "--unbreakable" is a block kind, here the O blocks of the image. The others
  // get 3 times 2, that is 6.00 each.
  const RunResult r =
      run(runLevelCommand, {"show", image, "--base-hp", "3", "--unbreakable", "3", "--hp-x", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  // An empty list would pass this loop without a single check; the total below is what catches
  // that.
  for (const BlockRow& row : blockRows(r.out)) {
    EXPECT_EQ(row.hp, row.kind == 3 ? "unbreakable" : "6.00") << row.x << "," << row.y;
  }
  // Two of the four rows can be broken: 30 blocks at 6.00 make 180, and the unbreakable ones add
  // nothing.
  EXPECT_THAT(r.out, HasSubstr("\ntotal hp of breakable blocks: 180.00\n"));
}

TEST_F(ToolCommandsTest, LevelShowRefusesBadArgumentsAndFiles) {
  const std::string image = ContentFolder::file("levels/stage1/level01.png");
  // Wrong words give status 2 with an exact complaint. The last two rows are well formed and fail
  // on the image or its blocks, so they give 1, and only the command's prefix is checked.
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
    if (c.status == 1) {
      // The failure must come before any printing, so that no half listing is left on stdout.
      EXPECT_EQ(r.out, "") << r.err;
    }
  }
}

}  // namespace
