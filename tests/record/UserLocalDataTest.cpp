/*
 * Checks the player record: its starting values, its blank form, the operations on its skill list
 * and the shared instance. A fresh record has thirteen skill entries whose index equals their
 * skill type, and the tests index the list on that basis. The last test writes to the shared
 * record and puts a fresh one back.
 */
#include <gtest/gtest.h>

#include "record/UserLocalData.h"

namespace {

TEST(UserLocalDataTest, AFreshRecordHoldsTheStartingValues) {
  const UserLocalData r;
  EXPECT_EQ(r.currentLevel, 0);
  EXPECT_EQ(r.lastRewardTime, 0);
  EXPECT_TRUE(r.isVibrationEnabled);
  EXPECT_EQ(r.volume, 1.0f);
  EXPECT_TRUE(r.willAskForRate);
  EXPECT_FALSE(r.hasUnlockedPiggyBank || r.hasUnlockedWheel || r.hasUnlockedChallenge);
  EXPECT_EQ(r.gold + r.goldOnHold + r.diamond + r.ticket, 0);
  EXPECT_FALSE(r.listSkillUnlocked.has_value());
  EXPECT_EQ(r.listSkillDataVersion, 13);
  ASSERT_EQ(r.listSkillData.size(), 13u);
  // In skill type order: 0 and 2 to 5 start unlocked, the other eight locked.
  const bool unlocked[13] = {true,  false, true,  true,  true,  true, false,
                             false, false, false, false, false, false};
  for (int32_t i = 0; i < 13; ++i) {
    EXPECT_EQ(r.listSkillData[i].skillType, static_cast<SkillType>(i));
    EXPECT_EQ(r.listSkillData[i].skillLevel, 0);
    EXPECT_EQ(r.listSkillData[i].isUnlocked, unlocked[i]) << kSkillTypeNames[i];
  }
}

TEST(UserLocalDataTest, ABlankRecordIsAllZeroAndDiffersFromAFreshOne) {
  const UserLocalData r = UserLocalData::blank();
  EXPECT_FALSE(r.isVibrationEnabled);
  EXPECT_EQ(r.volume, 0.0f);
  EXPECT_TRUE(r.listSkillData.empty());
  EXPECT_EQ(r.listSkillDataVersion, 0);
  EXPECT_NE(r, UserLocalData());
}

TEST(UserLocalDataTest, SkillOperationsActOnTheEntriesOfThatType) {
  UserLocalData r;
  // A second BallDamage entry, at index 13, tells operations that stop at the first match from
  // those that go through the list.
  r.listSkillData.push_back(SkillLevelData(SkillType::BallDamage));
  r.addSkillLevel(SkillType::BallDamage, 2);
  EXPECT_EQ(r.listSkillData[7].skillLevel, 2);
  EXPECT_EQ(r.listSkillData[13].skillLevel, 2) << "the walk goes on past the first match";
  EXPECT_EQ(r.getSkillLevel(SkillType::BallDamage), 2);
  // The pointer leads into the record's own list, to the first match. Unlocking stops there too,
  // so entry 13 stays locked.
  EXPECT_EQ(r.getSkillData(SkillType::BallDamage), &r.listSkillData[7]);
  r.unlockSkill(SkillType::BallDamage);
  EXPECT_TRUE(r.listSkillData[7].isUnlocked);
  EXPECT_FALSE(r.listSkillData[13].isUnlocked);
}

TEST(UserLocalDataTest, AMissingSkillGivesNoneAndMinusOneAndIsLeftAlone) {
  UserLocalData r = UserLocalData::blank();
  // One entry of another type makes the search run over a list that isn't empty and still find
  // nothing.
  r.listSkillData.push_back(SkillLevelData(SkillType::PadSize));
  const UserLocalData before = r;
  EXPECT_EQ(r.getSkillData(SkillType::BallNum), nullptr);
  EXPECT_EQ(r.getSkillLevel(SkillType::BallNum), -1);
  r.addSkillLevel(SkillType::BallNum, 5);
  r.unlockSkill(SkillType::BallNum);
  EXPECT_EQ(r, before);
}

TEST(UserLocalDataTest, TotalUpgradeLevelIsATenthOfAllLevels) {
  const struct {
    std::vector<std::pair<SkillType, int>> levels;
    float total;
  } cases[] = {
      {{}, 0.0f},
      {{{SkillType::CloneNum, 7}}, 0.7f},
      {{{SkillType::BallNum, 3}, {SkillType::LeftGunDamage, 5}, {SkillType::MoneyDropValue, 2}},
       1.0f},
  };
  for (const auto& c : cases) {
    UserLocalData r;
    for (const auto& [type, level] : c.levels) r.addSkillLevel(type, level);
    // Levels 3, 5 and 2 add up to 10 and give 1.0. The comparison has no tolerance.
    EXPECT_EQ(r.totalUpgradeLevel(), c.total);
  }
}

TEST(UserLocalDataTest, TheSharedRecordIsReplacedInPlace) {
  UserLocalData& shared = UserLocalData::getInstance();
  UserLocalData other;
  other.gold = 77;
  UserLocalData::setInstance(other);
  // The new values are assigned into the existing object, so a reference taken earlier stays valid
  // and reads 77.
  EXPECT_EQ(&UserLocalData::getInstance(), &shared);
  EXPECT_EQ(shared.gold, 77);
  UserLocalData::setInstance(UserLocalData());
}

}  // namespace
