/*
 * Drives the save command the way a shell would, through its words, exit status and two output
 * streams, against a record file on disk. A test usually makes the file with save new, changes or
 * damages it, then reads it back through save show or compares its raw bytes. The exit statuses
 * split the failures: 2 for words or assignments the command cannot accept, 1 for a file it cannot
 * read. After a failed set the file must be just as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/SaveCommand.h"
#include "tests/app/ToolCommandsTest.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Adds to the shared tool fixture one record path and two helpers for looking into the JSON that
// save show prints.
class SaveCommandTest : public ToolCommandsTest {
 protected:
  void SetUp() override {
    ToolCommandsTest::SetUp();
    // Only the path is set here; a test that needs the file runs save new itself.
    m_save = file("record.gd").string();
  }

  // save show, parsed; fails the test on a bad exit or bad JSON.
  nlohmann::ordered_json show() {
    // The result is parsed as ordered_json because it keeps members in the order printed; plain
    // json would sort them by name and the key order checks below would mean nothing.
    const RunResult r = run(runSaveCommand, {"show", m_save});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return nlohmann::ordered_json::parse(r.out);
  }

  // Finds the entry by its skillType number rather than its place in the list. The pointer leads
  // into record, so record must outlive it; it is null when no entry has that type, which callers
  // check before using it.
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

  // Collected in printed order, so the match below fails on a missing, added or moved member
  // alike.
  std::vector<std::string> keys;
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
  // An ASSERT, since the loop below indexes up to 12 and must not run on a shorter list.
  ASSERT_EQ(skills.size(), 13u);
  for (int i = 0; i < 13; ++i) {
    const auto& entry = skills[i];
    std::vector<std::string> fields;
    for (const auto& [key, value] : entry.items()) fields.push_back(key);
    EXPECT_THAT(fields, ::testing::ElementsAre("skillType", "skillLevel", "isUnlocked")) << i;
    EXPECT_EQ(entry["skillType"], i);
    EXPECT_TRUE(entry["skillLevel"].is_number_integer()) << i;
    const bool startsUnlocked = i == 0 || i == 2 || i == 3 || i == 4 || i == 5;
    EXPECT_EQ(entry["isUnlocked"], startsUnlocked) << i;
  }
  // A fresh record shows this member as null, not as an empty list.
  EXPECT_TRUE(record["listSkillUnlocked"].is_null());
}

TEST_F(SaveCommandTest, SetChangesMembersAndSkillsByName) {
  ASSERT_EQ(run(runSaveCommand, {"new", m_save}).status, 0);
  const nlohmann::ordered_json before = show();
  // One call mixes plain members with both skill forms. BallNum starts unlocked, so only CloneNum
  // shows that unlocking changes a flag, and its 1 shows that a flag can be written as a number as
  // well as true.
  const RunResult r =
      run(runSaveCommand,
          {"set", m_save, "gold=1e6", "currentLevel=12", "systemTime=638412345678901234",
           "skill.BallNum.level=3", "skill.BallNum.unlocked=true", "skill.CloneNum.unlocked=1"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A set that succeeds is silent on standard output.
  EXPECT_EQ(r.out, "");
  const nlohmann::ordered_json after = show();

  EXPECT_EQ(after["gold"].get<double>(), 1e6);
  EXPECT_EQ(after["currentLevel"], 12);
  // Beyond a double's 53 bits: the tick count must come through as an exact integer.
  ASSERT_TRUE(after["systemTime"].is_number_integer());
  EXPECT_EQ(after["systemTime"].get<int64_t>(), 638412345678901234);
  const auto* ballNum = skill(after, 0);
  ASSERT_NE(ballNum, nullptr);
  EXPECT_EQ((*ballNum)["skillLevel"], 3);
  EXPECT_EQ((*ballNum)["isUnlocked"], true);
  const auto* cloneNum = skill(after, 1);
  ASSERT_NE(cloneNum, nullptr);
  EXPECT_EQ((*cloneNum)["isUnlocked"], true);
  // Unlocking CloneNum changes the flag in its own entry and leaves this list null.
  EXPECT_TRUE(after["listSkillUnlocked"].is_null());

  // Everything not named keeps its value.
  for (const char* key : {"currentPlayDay", "lastRewardTime", "volume", "diamond", "ticket",
                          "enduranceLevel", "shootBallsItemNum"}) {
    EXPECT_EQ(after[key], before[key]) << key;
  }
  // Index 2 is PadSize, a skill the command did not name.
  EXPECT_EQ(after["listSkillData"][2], before["listSkillData"][2]);
}

TEST_F(SaveCommandTest, BadAssignmentsExit2NamingTheArgumentAndLeaveTheFileAlone) {
  ASSERT_EQ(run(runSaveCommand, {"new", m_save}).status, 0);
  // The exact bytes before any bad call; the loop compares against them after every case.
  const std::string bytes = readText(m_save);
  // Each row pairs one bad assignment with a part of the message it must give. The first rows fail
  // while the name or text is read, the later ones on the value: 3000000000 does not fit a 32-bit
  // integer, while 2147483647 does fit and is refused only for being above the skill's highest
  // level.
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
      // Values the game cannot hold.
      {"gold=-5", "\"gold\" must be a finite amount from 0 to 9007199254740992"},
      {"gold=inf", "\"gold\" must be a finite amount from 0 to 9007199254740992"},
      {"gold=1e300", "\"gold\" must be a finite amount from 0 to 9007199254740992"},
      {"volume=2", "\"volume\" must be from 0 to 1"},
      {"skill.BallNum.level=-1", "\"skill.BallNum.level\" must be from 0 to"},
      {"skill.BallNum.level=2147483647", "\"skill.BallNum.level\" must be from 0 to"},
      {"currentPlayDay=-2147483648", "\"currentPlayDay\" must be a day from 0 to 6"},
      {"currentLevel=99999", "\"currentLevel\" must be a shipped level, 0 to"},
  };
  for (const auto& c : cases) {
    // A good assignment in front must not be written either.
    const RunResult r = run(runSaveCommand, {"set", m_save, "gold=5", c.argument});
    EXPECT_EQ(r.status, 2) << c.argument;
    EXPECT_THAT(r.err, StartsWith("save set: ")) << c.argument;
    EXPECT_THAT(r.err, HasSubstr(c.says)) << c.argument;
    // Had gold=5 been written before the next argument was checked, the bytes would differ here.
    EXPECT_EQ(readText(m_save), bytes) << c.argument;
  }
}

TEST_F(SaveCommandTest, UnreadableFilesExit1WithTheReadersMessage) {
  ASSERT_EQ(run(runSaveCommand, {"new", m_save}).status, 0);
  const std::string bytes = readText(m_save);
  // Makes sure that half the file is still a sizeable piece of a record, so the cut falls inside
  // the stream.
  ASSERT_GT(bytes.size(), 100u);
  writeText(m_save, bytes.substr(0, bytes.size() / 2));

  const RunResult shown = run(runSaveCommand, {"show", m_save});
  EXPECT_EQ(shown.status, 1);
  EXPECT_EQ(shown.out, "");
  EXPECT_THAT(shown.err, StartsWith("save: "));
  EXPECT_THAT(shown.err, HasSubstr(m_save));
  EXPECT_THAT(shown.err, HasSubstr("save stream damaged at byte"));

  // The assignment itself is good, so the status 1 can only come from reading the file.
  const RunResult set = run(runSaveCommand, {"set", m_save, "gold=1"});
  EXPECT_EQ(set.status, 1);
  EXPECT_THAT(set.err, HasSubstr("save stream damaged at byte"));
  // The damaged file keeps its remaining bytes; set must not replace it with a fresh record.
  EXPECT_EQ(readText(m_save), bytes.substr(0, bytes.size() / 2));
}

TEST_F(SaveCommandTest, MissingFilesAndBadVerbs) {
  const std::string missing = file("none.gd").string();
  const RunResult shown = run(runSaveCommand, {"show", missing});
  EXPECT_EQ(shown.status, 1);
  // Matched whole, with the path in quotes and the newline at the end.
  EXPECT_EQ(shown.err, "save: no file at \"" + missing + "\"\n");
  const RunResult set = run(runSaveCommand, {"set", missing, "gold=1"});
  EXPECT_EQ(set.status, 1);
  EXPECT_THAT(set.err, HasSubstr("make one with save new"));
  // A set on a missing file must not create it as a side effect.
  EXPECT_FALSE(fs::exists(missing));

  // In turn: no verb, show without a file, an unknown verb, set without an assignment, new without
  // a file. This test never runs save new, so the words must be judged before the file is looked
  // for, or the set row would exit 1. The first element spells out its type because the list's
  // element type is deduced from it.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, {"show"}, {"erase", m_save}, {"set", m_save}, {"new"}}) {
    const RunResult r = run(runSaveCommand, words);
    EXPECT_EQ(r.status, 2) << words.size();
    EXPECT_THAT(r.err, StartsWith("usage: brickwave-tool save show FILE"));
  }
}

}  // namespace
