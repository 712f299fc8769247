/*
 * Checks how an AttemptRecorder turns a series of watch calls into one report entry per attempt. A
 * watch with a clear field opens the attempt, markReleased allows it to end, and a watch made
 * after play is frozen hands back the entry; until then watch gives null. Rewards and challenges
 * noted on the recorder go into the entry that closes next and are then cleared. The player's data
 * and the data folder are global state, so the fixture sets them before every test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/AttemptRecorder.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "play/control/GameMonitor.h"
#include "play/control/ScreenBehavior.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "tests/support/TestWorld.h"

namespace {

// The shipped game scene, built but never stepped: the tests set the controller's state
// themselves and let the recorder watch it.
class AttemptRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The player's data outlives a single test, so a fresh instance goes in first; gold or unlocks
    // from another test would otherwise show up in these entries.
    UserLocalData::setInstance(UserLocalData());
    DataFolder::setPath(::testing::TempDir() + "brickwave_recorder_test");
    GameSceneBuilder::registerWith(world.engine());
    world.engine().openScene(GameSceneBuilder::kSceneName);
    // Each test starts in play with the balls held, and changes the state from there.
    gm().resumePlay();
    gm().playState().holdBalls();
  }
  void TearDown() override { DataFolder::setPath(""); }

  GameMonitor& gm() { return *GameMonitor::in(world.scene()); }
  // One attempt from its start to its end: the level is released, then lost.
  const ReportEntry* playOne(AttemptRecorder& recorder) {
    recorder.watch(gm(), true);
    recorder.markReleased();
    gm().freezePlay();
    const ReportEntry* done = recorder.watch(gm(), true);
    // Play is resumed before returning, so a second call can open a new attempt on the same
    // recorder.
    gm().resumePlay();
    return done;
  }

  TestWorld world;
};

TEST_F(AttemptRecorderTest, AnAttemptRunsFromAClearFieldToTheEndOfTheReleasedLevel) {
  AttemptRecorder recorder("", false);
  recorder.setChallenges(1);
  EXPECT_EQ(recorder.watch(gm(), false), nullptr);
  EXPECT_FALSE(recorder.attemptFrames()) << "a screen is over the field";
  recorder.watch(gm(), true);
  // The watch that opens the attempt does not count as a frame. The two after it do, one before
  // the release and one after, which gives the 2 frames expected below.
  ASSERT_EQ(recorder.attemptFrames(), 0);
  UserLocalData::getInstance().gold += 30;
  gm().setScore(42);
  gm().freezePlay();
  EXPECT_EQ(recorder.watch(gm(), false), nullptr) << "not over before the bot released it";
  recorder.markReleased();
  const ReportEntry* r = recorder.watch(gm(), false);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->frames, 2);
  EXPECT_EQ(r->score, 42);
  EXPECT_EQ(r->gold, 30);
  EXPECT_EQ(r->challenges, 1);
  EXPECT_FALSE(r->continued);
  EXPECT_FALSE(recorder.attemptFrames());
  ASSERT_EQ(recorder.attempts().size(), 1u);
  EXPECT_EQ(recorder.attempts()[0].challenges, 1);
  // The controller is still frozen from the first attempt and must be in play again before playOne
  // opens the next.
  gm().resumePlay();
  EXPECT_EQ(playOne(recorder)->challenges, 0) << "challenges count for one attempt";
}

// What a feature paid before or during an attempt goes into that attempt's line, summed per
// feature, and not into the next one.
TEST_F(AttemptRecorderTest, RewardsGoIntoTheNextLineOnly) {
  AttemptRecorder recorder("", false);
  // Notes under one name add up field by field: tickets 1 + 1 = 2, while the 30 from the first
  // note stays 30 because the second leaves that field out.
  recorder.noteReward("daily", {.ticket = 1, .shootBallsItemNum = 30});
  recorder.noteReward("daily", {.ticket = 1});
  const ReportEntry* first = playOne(recorder);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->rewards.count("daily"), 1u);
  EXPECT_EQ(first->rewards.at("daily").ticket, 2);
  EXPECT_EQ(first->rewards.at("daily").shootBallsItemNum, 30);
  EXPECT_TRUE(playOne(recorder)->rewards.empty());
}

TEST_F(AttemptRecorderTest, ContinuedOnlyWhenTheOfferClosesWithTheFieldStillInPlay) {
  for (const bool playingWhenClosed : {true, false}) {
    SCOPED_TRACE(playingWhenClosed);
    // Each case gets its own recorder, but the controller is shared; holding the balls and
    // resuming play at the end puts it back for the next case.
    AttemptRecorder recorder("", false);
    recorder.watch(gm(), true);
    recorder.markReleased();
    gm().playState().releaseBalls();
    gm().wiring().adMenu->isShowing = true;
    recorder.watch(gm(), false);
    gm().wiring().adMenu->isShowing = false;
    // This is the only difference between the cases: whether play is already frozen at the first
    // watch after the offer has closed.
    if (!playingWhenClosed) gm().freezePlay();
    recorder.watch(gm(), true);
    // The entry is expected only from the watch after the balls are held and play is frozen, in
    // both cases; the result of the watch before it is dropped.
    gm().playState().holdBalls();
    gm().freezePlay();
    const ReportEntry* r = recorder.watch(gm(), true);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->continued, playingWhenClosed);
    gm().resumePlay();
  }
}

TEST_F(AttemptRecorderTest, AReportFileThatCannotBeWrittenStopsTheLinesNotTheRun) {
  // The parent folder does not exist, so opening the file for writing fails.
  const std::string path = ::testing::TempDir() + "no_such_folder/report.jsonl";
  AttemptRecorder recorder(path, false);
  ::testing::internal::CaptureStderr();
  ASSERT_NE(playOne(recorder), nullptr);
  // The second attempt gives the recorder another line to write, which is what could bring a
  // repeated message.
  ASSERT_NE(playOne(recorder), nullptr);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(recorder.attempts().size(), 2u);
  EXPECT_NE(err.find(path), std::string::npos) << err;
  // The first and last places of the prefix differ as soon as it occurs twice.
  EXPECT_EQ(err.find("brickwave:"), err.rfind("brickwave:")) << "said once: " << err;
}

TEST_F(AttemptRecorderTest, RewardsPaidBetweenAttemptsGoIntoTheNextLineOnly) {
  AttemptRecorder recorder("", false);
  recorder.noteReward("wheel", {.gold = 500});
  // The gold adds up to 500 + 250 = 750 and the diamonds to 0 + 10, while "vip" keeps a sum of its
  // own.
  recorder.noteReward("wheel", {.gold = 250, .diamond = 10});
  recorder.noteReward("vip", {.ticket = 5});
  const ReportEntry* first = playOne(recorder);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->rewards.at("wheel").gold, 750);
  EXPECT_EQ(first->rewards.at("wheel").diamond, 10);
  EXPECT_EQ(first->rewards.at("vip").ticket, 5);
  const ReportEntry* second = playOne(recorder);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->rewards.empty());
}

}  // namespace
