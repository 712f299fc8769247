/*
 * Checks the rules that decide whether a value may be set in a record, apart from the command that
 * parses text. Each case writes a value straight into a UserLocalData, asks SaveValueRules::check
 * about one key under fixed limits, and compares the refusal text, where no refusal means the
 * value is accepted. A second test shows that bad values under other keys do not affect the
 * answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "app/SaveValueRules.h"
#include "record/RecordLimits.h"
#include "record/UserLocalData.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Fixed limits, so the messages below can spell out their numbers. The two kinds count
// differently: levelCount 20 makes 19 the last level allowed, while a cap of 10 allows 10 itself
// and refuses 11.
RecordLimits limits() {
  RecordLimits l;
  l.levelCount = 20;
  l.skillCaps.fill(10);
  l.enduranceCap = l.energyCap = l.speedCap = 10;
  return l;
}

// The setter works on the record directly, so a case can hold values such as NaN without going
// through text.
struct Case {
  const char* key;
  std::function<void(UserLocalData&)> set;
  const char* refusal;  // empty: the value is one the reader keeps as it is
};

TEST(SaveValueRulesTest, RefusesWhatTheReaderWouldChangeNamingTheKeyAndRange) {
  // The range shared by the gold and diamond refusals. Its top is 2 to the power 53, about
  // 9.007e15, so 1e17 is refused although it is finite.
  const std::string amount = "a finite amount from 0 to 9007199254740992";
  const Case cases[] = {
      {"gold", [](UserLocalData& r) { r.gold = -5; }, "\"gold\" must be "},
      {"gold", [](UserLocalData& r) { r.gold = kInf; }, "\"gold\" must be "},
      {"gold", [](UserLocalData& r) { r.gold = 1e17; }, "\"gold\" must be "},
      {"gold", [](UserLocalData& r) { r.gold = 1e6; }, ""},
      {"diamond", [](UserLocalData& r) { r.diamond = std::nan(""); }, "\"diamond\" must be "},
      {"ticket", [](UserLocalData& r) { r.ticket = 0; }, ""},
      {"goldOnHold", [](UserLocalData& r) { r.goldOnHold = -3; }, ""},  // a clock set back
      {"goldOnHold", [](UserLocalData& r) { r.goldOnHold = -kInf; },
       "\"goldOnHold\" must be a finite amount from -9007199254740992 to 9007199254740992"},
      {"volume", [](UserLocalData& r) { r.volume = 2; }, "\"volume\" must be from 0 to 1"},
      {"volume", [](UserLocalData& r) { r.volume = -0.1f; }, "\"volume\" must be from 0 to 1"},
      {"volume", [](UserLocalData& r) { r.volume = 1; }, ""},
      {"shootBallsItemNum", [](UserLocalData& r) { r.shootBallsItemNum = -1; },
       "\"shootBallsItemNum\" must be 0 or more"},
      {"shootBallsItemNum", [](UserLocalData& r) { r.shootBallsItemNum = INT32_MAX; }, ""},
      {"currentPlayDay", [](UserLocalData& r) { r.currentPlayDay = 7; },
       "\"currentPlayDay\" must be a day from 0 to 6"},
      {"energyLevel", [](UserLocalData& r) { r.energyLevel = 11; },
       "\"energyLevel\" must be from 0 to 10"},
      {"currentLevel", [](UserLocalData& r) { r.currentLevel = 19; }, ""},
      {"currentLevel", [](UserLocalData& r) { r.currentLevel = 20; },
       "\"currentLevel\" must be a shipped level, 0 to 19"},
      {"currentLevel", [](UserLocalData& r) { r.currentLevel = -1; },
       "\"currentLevel\" must be a shipped level, 0 to 19"},
      {"skill.BallNum.level",
       [](UserLocalData& r) { r.getSkillData(SkillType::BallNum)->skillLevel = -1; },
       "\"skill.BallNum.level\" must be from 0 to 10"},
      {"skill.BallNum.level",
       [](UserLocalData& r) { r.getSkillData(SkillType::BallNum)->skillLevel = INT32_MIN; },
       "\"skill.BallNum.level\" must be from 0 to 10"},
      {"skill.BallNum.level",
       [](UserLocalData& r) { r.getSkillData(SkillType::BallNum)->skillLevel = 3; }, ""},
  };
  for (const Case& c : cases) {
    // A new record for each case, so a bad value from one row cannot reach the next.
    UserLocalData record;
    c.set(record);
    // No refusal becomes an empty string, so accepted and refused rows go through the same
    // comparison.
    const std::string refusal = SaveValueRules::check(record, c.key, limits()).value_or("");
    const std::string expected = c.refusal;
    // Rows ending in "must be " are shortened and get the shared range added here. The goldOnHold
    // row writes its range out in full because it also reaches below zero.
    if (expected.ends_with("must be ")) {
      EXPECT_EQ(refusal, expected + amount) << c.key;
    } else {
      EXPECT_EQ(refusal, expected) << c.key;
    }
  }
}

// A file may already hold bad values elsewhere, an entry of an unknown skill among them:
// setting another member refuses nothing and reads nothing out of bounds.
TEST(SaveValueRulesTest, OnlyTheKeySetIsChecked) {
  UserLocalData record;
  record.gold = -5;
  // A type number far beyond the known skills; used as an index into skillCaps it would land
  // outside the array.
  record.listSkillData.emplace_back(static_cast<SkillType>(100'000'000));
  EXPECT_FALSE(SaveValueRules::check(record, "volume", limits()));
  // The lookup has to get its answer from BallNum's own entry, with the unknown one in the same
  // list.
  EXPECT_FALSE(SaveValueRules::check(record, "skill.BallNum.level", limits()));
  // Shows that the -5 was there all along and is refused once its own key is asked about.
  EXPECT_TRUE(SaveValueRules::check(record, "gold", limits()));
}

}  // namespace
