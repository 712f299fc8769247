/*
 * Walks the daily reward panel through its seven-day cycle and checks what each day pays, which
 * day follows and what reaches the save file. Each case sets a known player record, shows the
 * panel, takes the reward, then compares the record in memory and the one loaded from disk. A
 * second test covers the markers, which are hidden by moving them away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/DailyRewardItemBehavior.h"
#include "menus/DailyRewardPanelBehavior.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "play/field/GameUtils.h"
#include "record/RecordStore.h"
#include "record/SaveFile.h"
#include "record/UserLocalData.h"
#include "tests/support/TestWorld.h"

namespace {

// A panel of seven day items, each with its marker where the scene put it (over the item), and
// no animator, so showing and hiding end at once.
class DailyRewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserLocalData::setInstance(UserLocalData());
    DataFolder::setPath(::testing::TempDir() + "brickwave_daily_reward");
    // A save left by an earlier run must not be there to satisfy the load in the reward test.
    std::filesystem::remove(GameUtils::savePath());
    SceneObject& root = world.scene().createObject("DailyRewardPanel");
    for (int day = 0; day < DailyRewardPanelBehavior::kDays; ++day) {
      SceneObject& item = world.scene().createObject("Day" + std::to_string(day + 1), &root);
      SceneObject& marker = world.scene().createObject("Highlight", &item);
      item.addComponent<DailyRewardItemBehavior>().highlightItem = marker;
    }
    // Added after the items, so they are already its children whenever the panel collects them.
    panel = root.addComponent<DailyRewardPanelBehavior>();
  }
  void TearDown() override { DataFolder::setPath(""); }

  TestWorld world;
  Ref<DailyRewardPanelBehavior> panel;
};

TEST_F(DailyRewardTest, EachDayPaysItsRewardOnTopAndMovesTheCycleOnSavingTheRecord) {
  const struct {
    int day;
    int shootBalls, tripleBalls;
    // Amounts are what the day adds, not totals. Day 1 pays 10 triple balls and 1 ticket, so with
    // the starting amounts below 5 becomes 15 and 2 becomes 3.
    double gold, diamond, ticket;
    int nextDay;
  } cases[] = {
      {0, 30, 0, 0, 0, 1, 1},  {1, 0, 10, 0, 0, 1, 2},  {2, 0, 0, 50'000, 0, 1, 3},
      {3, 0, 0, 0, 0, 13, 4},  {4, 30, 10, 0, 0, 5, 5}, {5, 0, 0, 0, 50, 10, 6},
      {6, 0, 0, 0, 100, 0, 0},  // the seventh day leads back to the first
      {7, 0, 0, 0, 0, 0, 0},    // a day outside the cycle pays nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    UserLocalData start;
    start.currentPlayDay = c.day;
    // Every amount starts above zero, so a reward that replaced the old amount instead of adding
    // to it would fail.
    start.gold = 7;
    start.diamond = 3;
    start.ticket = 2;
    start.shootBallsItemNum = 4;
    start.tripleBallsItemNum = 5;
    UserLocalData::setInstance(start);
    // Moves the time on for each case, so the reward time checked below cannot equal that of the
    // case before.
    world.clock().advanceSeconds(3600);
    panel->show();
    ASSERT_TRUE(panel->isShowing);
    panel->receiveReward();
    EXPECT_FALSE(panel->isShowing);
    const UserLocalData& now = UserLocalData::getInstance();
    EXPECT_EQ(now.shootBallsItemNum, 4 + c.shootBalls);
    EXPECT_EQ(now.tripleBallsItemNum, 5 + c.tripleBalls);
    EXPECT_EQ(now.gold, 7 + c.gold);
    EXPECT_EQ(now.diamond, 3 + c.diamond);
    EXPECT_EQ(now.ticket, 2 + c.ticket);
    EXPECT_EQ(now.currentPlayDay, c.nextDay);
    EXPECT_EQ(now.lastRewardTime, world.clock().nowTicks());
    // Pending saves must be written out before the file is read back.
    RecordStore::flushSaves();
    const auto saved = SaveFile::load(GameUtils::savePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, now);
  }
}

TEST_F(DailyRewardTest, ShowingParksEveryMarkerButToday) {
  UserLocalData::getInstance().currentPlayDay = 4;
  panel->show();
  ASSERT_EQ(panel->listItem.size(), 7u);
  for (size_t i = 0; i < panel->listItem.size(); ++i) {
    const DailyRewardItemBehavior& item = *panel->listItem[i];
    EXPECT_EQ(item.sceneObject().name(), "Day" + std::to_string(i + 1)) << "child order";
    const Vec3 at = item.highlightItem->transform().localPosition;
    // Days count from 0, so currentPlayDay 4 is the item named Day5. Its marker sits at local
    // zero, over the item; the others sit at their hidePos.
    EXPECT_EQ(at, i == 4 ? Vec3{} : item.hidePos) << "item " << i;
  }
  panel->listItem[0]->showHighLight();
  EXPECT_EQ(panel->listItem[0]->highlightItem->transform().localPosition, Vec3{});
}

}  // namespace
