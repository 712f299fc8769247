/*
 * Checks the rules that decide whether a record's value is one the game can hold. Each case puts
 * one value into a fresh record, asks about that member by its key, and compares the whole refusal
 * text, where no refusal counts as empty. The check looks at the named key alone, so a bad value
 * elsewhere in the record does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "app/SaveValueRules.h"
#include "record/UserLocalData.h"

namespace {

// The level count passed to the check. Levels count from 0, so with 20 of them 19 is the last one
// accepted and 20 is refused.
constexpr int kLevels = 20;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The setter writes straight into the record, which lets a case store values such as NaN or
// infinity without any parsing in between.
struct Case {
  const char* key;
  std::function<void(UserLocalData&)> set;
  const char* refusal;  // empty: the value is one the game can hold
};

TEST(SaveValueRulesTest, RefusesWhatTheGameCannotHoldNamingTheKeyAndRange) {
  const Case cases[] = {
      {"gold", [](UserLocalData& r) { r.gold = -5; },
       "\"gold\" must be a finite amount, 0 or more"},
      {"gold", [](UserLocalData& r) { r.gold = kInf; },
       "\"gold\" must be a finite amount, 0 or more"},
      {"gold", [](UserLocalData& r) { r.gold = 1e6; }, ""},
      {"diamond", [](UserLocalData& r) { r.diamond = std::nan(""); },
       "\"diamond\" must be a finite amount, 0 or more"},
      {"ticket", [](UserLocalData& r) { r.ticket = 0; }, ""},
      {"goldOnHold", [](UserLocalData& r) { r.goldOnHold = -3; }, ""},  // a clock set back
      {"goldOnHold", [](UserLocalData& r) { r.goldOnHold = -kInf; },
       "\"goldOnHold\" must be a finite amount"},
      {"volume", [](UserLocalData& r) { r.volume = 2; }, "\"volume\" must be from 0 to 1"},
      {"volume", [](UserLocalData& r) { r.volume = -0.1f; }, "\"volume\" must be from 0 to 1"},
      {"volume", [](UserLocalData& r) { r.volume = 1; }, ""},
      {"shootBallsItemNum", [](UserLocalData& r) { r.shootBallsItemNum = -1; },
       "\"shootBallsItemNum\" must be 0 or more"},
      {"currentLevel", [](UserLocalData& r) { r.currentLevel = 19; }, ""},
      {"currentLevel", [](UserLocalData& r) { r.currentLevel = 20; },
       "\"currentLevel\" must be a shipped level, 0 to 19"},
      {"currentLevel", [](UserLocalData& r) { r.currentLevel = -1; },
       "\"currentLevel\" must be a shipped level, 0 to 19"},
      {"skill.BallNum.level",
       [](UserLocalData& r) { r.getSkillData(SkillType::BallNum)->skillLevel = -1; },
       "\"skill.BallNum.level\" must be 0 or more"},
      {"skill.BallNum.level",
       [](UserLocalData& r) { r.getSkillData(SkillType::BallNum)->skillLevel = 3; }, ""},
  };
  for (const Case& c : cases) {
    // A new record for each case, so a bad value from an earlier row cannot reach a later one.
    UserLocalData record;
    c.set(record);
    const auto refusal = SaveValueRules::check(record, c.key, kLevels);
    // An absent refusal becomes "", which makes accepted and refused values comparable in one
    // line. Equality, not a substring match, also fixes the range named in the text, such as "0 to
    // 19".
    EXPECT_EQ(refusal.value_or(""), c.refusal) << c.key;
  }
}

TEST(SaveValueRulesTest, OnlyTheKeySetIsChecked) {
  UserLocalData record;
  record.gold = -5;  // already bad in the file: setting another member does not refuse it
  EXPECT_FALSE(SaveValueRules::check(record, "volume", kLevels));
}

}  // namespace
