/*
 * Drives the defeat screen, the rating prompt and the item grid frame by frame in a test world,
 * then reads back labels, active flags, files and analytics events. Showing runs as a task whose
 * first part finishes inside startTask, while later parts and the animations need world.step. The
 * screens share the player record, the play counter and the time scale, so the order in which a
 * test sets values, shows and steps decides what it sees.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "play/control/Topics.h"
#include "record/AmountText.h"
#include "record/RatingPromptSettings.h"
#include "record/RecordStore.h"
#include "tests/progress/ResultScreensFixture.h"

namespace {

using ResultScreensTest = ResultScreensFixture;

TEST_F(ResultScreensTest, ScreensStartHiddenAndTheShowTaskSavesAndFillsTheFigures) {
  EXPECT_FALSE(endGame->sceneObject().activeSelf());
  gm->txtPower()->text = "1234";
  player().gold = 1500;
  player().diamond = 12;
  player().currentLevel = 7;
  (void)gm->startTask(endGame->showTask());
  // No frame has been stepped yet, so the screen is active and filled by the part of the task that
  // runs inside startTask.
  EXPECT_TRUE(endGame->sceneObject().activeSelf());
  // Its first drawn frame is already filled.
  EXPECT_EQ(endGame->txtLevelNum->text, "1234");
  EXPECT_EQ(endGame->txtGoldNum->text, "GOLD: 1,500");
  EXPECT_FALSE(std::filesystem::exists(GameUtils::savePath()));  // the save waits a frame
  world.step(kAnimFrames);
  // Without the flush, the file check below would race the background writer.
  RecordStore::flushSaves();  // written by the background writer
  EXPECT_TRUE(std::filesystem::exists(GameUtils::savePath()));
  EXPECT_EQ(endGame->txtLevelNum->text, "1234");
  EXPECT_EQ(endGame->txtDiamondNum->text, "Diamond: 12");
  const auto over = eventsNamed("gameOver");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0].data, (AnalyticsService::EventData{{"level", "7"}}));
  EXPECT_TRUE(eventsNamed("userReplay").empty());
}

TEST_F(ResultScreensTest, ClosingAScreenCountsAPlayAndStartsTheGame) {
  showAndSettle(*endGame);
  endGame->hide();
  EXPECT_EQ(gm->playNum(), 1);
  EXPECT_EQ(startGames->count, 1);
  const auto replay = eventsNamed("userReplay");
  ASSERT_EQ(replay.size(), 1u);
  EXPECT_EQ(replay[0].data, (AnalyticsService::EventData{{"playNum", "1"}}));
  // The count, the start of the game and the event are all due right after hide(); only switching
  // the object off waits for the closing animation.
  world.step(kAnimFrames);
  EXPECT_FALSE(endGame->sceneObject().activeSelf());
  showAndSettle(*endGame);
  endGame->hide();
  EXPECT_EQ(gm->playNum(), 2);
  EXPECT_EQ(eventsNamed("userReplay").back().data[0].second, "2");
}

TEST_F(ResultScreensTest, TheDefeatScreenShowsFromBeforeTheSaveUntilItCloses) {
  (void)gm->startTask(endGame->showTask());
  // Starting the task activates the screen but leaves this flag false until the next frame.
  // Closing clears it at once, with no frame in between.
  EXPECT_FALSE(endGame->isShowing);
  world.step();
  EXPECT_TRUE(endGame->isShowing);
  endGame->hide();
  EXPECT_FALSE(endGame->isShowing);
}

TEST_F(ResultScreensTest, TheDefeatScreenNeverAsksForARatingAndLaterStartsTheWait) {
  RatingPromptSettings many;
  // Nine victories are stored first, so that a prompt that stays hidden is not simply down to an
  // empty count.
  many.victories = 9;
  many.save();
  showAndSettle(*endGame);
  EXPECT_FALSE(rate->sceneObject().activeSelf());
  rate->show();
  world.step(kAnimFrames);
  rate->rateLater();
  world.step(kAnimFrames);
  EXPECT_FALSE(rate->sceneObject().activeSelf());
  EXPECT_EQ(RatingPromptSettings::load().playsToWait, RatingPromptSettings::kPlaysAfterLater);
  EXPECT_EQ(RatingPromptSettings::load().victories, 9);
}

TEST_F(ResultScreensTest, TheFeatureButtonsShowOnlyForUnlockedFeatures) {
  // Only one of the two features is unlocked, so one showing covers both outcomes.
  player().hasUnlockedPiggyBank = true;
  showAndSettle(*endGame);
  EXPECT_TRUE(endGame->btnPiggyBank->sceneObject().activeSelf());
  EXPECT_FALSE(endGame->btnWheel->sceneObject().activeSelf());
}

TEST_F(ResultScreensTest, ARefreshRedrawsTheCurrenciesOfAnOpenScreen) {
  showAndSettle(*endGame);
  player().gold = 2e6;
  Relay::Publisher::Publish(Topics::kRefreshVictoryScreen);
  // No frame passes between the message and this check, so the redraw happens while the message is
  // being published.
  EXPECT_EQ(endGame->txtGoldNum->text, "GOLD: 2 mi");
}

TEST_F(ResultScreensTest, TheItemGridPausesGameTimeUntilClosedHoweverOftenOpened) {
  const float x0 = Time::time();
  endGame->showItemGrid();
  // The second call must not stack another pause: the single hide() below has to bring the time
  // scale back to 1.
  endGame->showItemGrid();
  EXPECT_TRUE(itemGrid->isShowing);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(itemGrid->transform().localPosition.x, 0);
  world.step(30);
  EXPECT_FLOAT_EQ(Time::time(), x0);
  itemGrid->hide();
  EXPECT_FALSE(itemGrid->isShowing);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(itemGrid->transform().localPosition.x, ItemGridBehavior::kParkedAt);
  EXPECT_EQ(itemGrid->transform().localPosition.y, ItemGridBehavior::kParkedAt);
  world.step();
  EXPECT_GT(Time::time(), x0);
}

}  // namespace
