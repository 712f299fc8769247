/*
 * Feeds extreme or unusable saved data to the game and checks that it keeps playing. The first
 * test calls the absence calculation directly with clock stamps up to the ends of int64. The
 * others open a full scene through GameSceneFixture, one with skill levels at the limits of int
 * and one with a data folder that cannot be created.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/ui/UILabel.h"
#include "play/control/OfflineGold.h"
#include "play/field/FieldGeometry.h"
#include "play/field/NotificationBehavior.h"
#include "play/field/PadBehavior.h"
#include "record/RecordStore.h"
#include "tests/play/GameSceneFixture.h"

namespace {

constexpr int64_t kTick = 10'000'000;  // one second
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
// An instant in ticks, far enough from zero that a stamp of 0 already exceeds the longest absence.
constexpr int64_t kNow = 639'000'000'000'000'000LL;
constexpr int64_t kLongest = OfflineGold::kMaxAbsenceSeconds;

// The difference is cut to whole seconds, so 19,000,000 ticks give 1. Results are held between
// -kLongest and kLongest, and a stamp later than now gives a negative absence.
TEST(OfflineGoldTest, AnAbsenceIsWholeSecondsHeldToWhatAClockChangeCanGive) {
  const struct {
    const char* name;
    int64_t stamp;
    int64_t seconds;
  } cases[] = {
      {"1.9 seconds", kNow - 19 * kTick / 10, 1},
      {"a clock set back", kNow + 3 * kTick, -3},
      {"a day", kNow - 86'400 * kTick, 86'400},
      {"a stamp at the first tick", 0, kLongest},
      {"the smallest stamp", kMin64, kLongest},  // the difference overflows int64
      {"the largest stamp", kMax64, -kLongest},
      {"centuries ahead", kNow + 300 * kLongest * kTick, -kLongest},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OfflineGold::absenceSeconds(kNow, c.stamp), c.seconds) << c.name;
  }
}

class CraftedRecordTest : public GameSceneFixture {};

TEST_F(CraftedRecordTest, ExtremeSkillLevelsPlayWithoutOverflow) {
  for (const int level : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    // A fresh record for each level keeps gold and progress from the first pass out of the second.
    UserLocalData::setInstance(UserLocalData());
    for (const SkillType s :
         {SkillType::BallNum, SkillType::CloneNum, SkillType::PadSize, SkillType::BallDamage,
          SkillType::MoneyMultiplier, SkillType::BallCollectGold})
      setSkill(s, level);
    openSingleBlock();
    // Levels are held at both ends when used. The lowest one counts as -1, which makes the ball
    // limit 5 * -1 + 5 = 0.
    const int held = level > 0 ? UserLocalData::kMaxPlayableSkillLevel : -1;
    EXPECT_EQ(pad().maxBallNum, 5 * held + 5) << level;
    EXPECT_LE(gm().listBall().size(), FieldGeometry::kMaxBalls) << level;
    release();
    world.step(120);  // ball hits pay and damage with the held levels
  }
}

TEST_F(CraftedRecordTest, AFailedSaveIsToldAsANotificationAndPlayGoesOn) {
  openSingleBlock();
  const std::string file = ::testing::TempDir() + "brickwave_not_a_folder";
  std::ofstream(file) << "x";
  DataFolder::setPath(file + "/data");  // a file stands where the folder would go
  // The failure count is shared by the whole process, so the test compares against its value
  // beforehand.
  const int failed = RecordStore::savesFailed();
  RecordStore::saveOrLog();
  EXPECT_EQ(RecordStore::savesFailed(), failed + 1);
  std::vector<std::string> shown;
  for (const NotificationBehavior* n :
       gm().wiring().notificationContainer->getComponentsInChildren<NotificationBehavior>())
    if (n->txt) shown.push_back(n->txt->text);
  // One failed save must give exactly one notification, with the reason after the fixed prefix.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0],
              ::testing::StartsWith("Progress cannot be saved: cannot create the data folder"));
  EXPECT_TRUE(gm().isPlaying());
}

}  // namespace
