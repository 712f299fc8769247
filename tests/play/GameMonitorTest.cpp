/*
 * Drives the game controller through a whole level in a built scene: set-up, release, play,
 * victory or defeat, and the start of the next level. Tests open a level through the fixture, then
 * act by calling the controller, publishing a start message or posting pointer and focus events,
 * and step the world for the result to appear. The order matters: the saved level and clock stamp
 * are read while the scene opens, so they are set before it. Others cover pad movement, the
 * per-frame ball sweep, block step timing, notifications and offline gold.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bus/Publisher.h"
#include "menus/SelectStagePanelBehavior.h"
#include "platform/core/Clock.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILabel.h"
#include "play/control/Topics.h"
#include "play/field/DisplayOptions.h"
#include "play/field/StageConfigBehavior.h"
#include "progress/ImageVictoryBehavior.h"
#include "record/SkillContent.h"
#include "tests/play/GameSceneFixture.h"

namespace {

class GameMonitorTest : public GameSceneFixture {};

TEST_F(GameMonitorTest, SetUpNumbersStagesAndLevelsAndStartsTheReachedLevel) {
  // The reached level is read during set-up, so it must be in the record before the scene opens.
  player().currentLevel = 1;
  open(content({image(1, 1, {block(0)}), image(2, 1, {block(0), block(0)})}));
  ASSERT_EQ(gm().listLevelConfig().size(), 2u);
  EXPECT_EQ(gm().listLevelConfig()[0]->level, 0);
  EXPECT_EQ(gm().listLevelConfig()[1]->level, 1);
  ASSERT_EQ(gm().listStageConfig().size(), 1u);
  EXPECT_EQ(gm().listStageConfig()[0]->stage, 0);
  EXPECT_EQ(gm().currentPlayingLevel(), 1);
  EXPECT_EQ(gm().currentLevelConfig(), gm().listLevelConfig()[1].get());
  EXPECT_EQ(gm().listBall().size(), 1u);
  EXPECT_EQ(Time::targetFrameRate(), 60);
}

// The saved level is held to the last index: 7 with two levels gives 1.
TEST_F(GameMonitorTest, RecordBeyondTheLastLevelPlaysTheLastLevel) {
  player().currentLevel = 7;
  open(content({image(1, 1, {block(0)}), image(1, 1, {block(0)})}));
  EXPECT_EQ(gm().currentPlayingLevel(), 1);
  EXPECT_EQ(gm().currentLevelConfig(), gm().listLevelConfig()[1].get());
}

TEST_F(GameMonitorTest, StartLevelMessageStartsThatLevelAndIgnoresUnknownOnes) {
  open(content({image(1, 1, {block(0)}), image(2, 1, {block(0), block(0)})}));
  // The arguments are the level index, counted from 0, and whether to keep the challenges. The
  // label counts from 1, so index 1 shows as "L.2".
  Relay::Publisher::Publish(Topics::kStartLevel, 1, false);
  EXPECT_EQ(gm().currentPlayingLevel(), 1);
  EXPECT_EQ(gm().wiring().txtLevel->text, "L.2");
  Relay::Publisher::Publish(Topics::kStartLevel, 5, false);
  EXPECT_EQ(gm().currentPlayingLevel(), 1);
}

TEST_F(GameMonitorTest, ChallengesSurviveAKeepStartAndAPlainStartClearsThem) {
  open(content({image(1, 1, {block(0)})}));
  gm().applyChallenge(ChallengeType::BlockHPMultiplier, 2, 50, true);
  Relay::Publisher::Publish(Topics::kStartLevel, 0, true);
  EXPECT_EQ(gm().BlockHPMultiplier(), 2);
  EXPECT_EQ(gm().bonusGold(), 50);
  Relay::Publisher::Publish(Topics::kStartLevel, 0, false);
  EXPECT_EQ(gm().BlockHPMultiplier(), 1);
  EXPECT_EQ(gm().bonusGold(), 0);
}

// No challenge is taken here, so the 2 comes from the level itself, at index 2.
TEST_F(GameMonitorTest, ThirdLevelAlwaysPlaysAtDoubleBlockSpeed) {
  open(content({image(1, 1, {block(0)}), image(1, 1, {block(0)}), image(1, 1, {block(0)})}));
  gm().startLevel(2);
  EXPECT_EQ(gm().BlockMoveSpeedMultiplier(), 2);
  EXPECT_EQ(gm().listLevelConfig()[2]->pushBackItemChance, 50);
}

TEST_F(GameMonitorTest, SaveFailureOnFocusLossDoesNotStopTheGame) {
  openSingleBlock();
  // No folder can be created under /proc on Linux, so the save on focus loss fails. The path
  // changes after the scene is open, which leaves set-up untouched.
  DataFolder::setPath("/proc/brickwave-cannot-be-here");
  world.engine().postFocus(false);
  EXPECT_NO_THROW(world.step());
  EXPECT_TRUE(gm().isPlaying());
}

TEST_F(GameMonitorTest, UnlockChecksReachTheScenesRules) {
  openSingleBlock();
  const SkillContent& skills = SkillContent::shared();
  // Looks for a rule whose target skill is still locked; with one already unlocked, the last check
  // would pass without the call doing anything.
  const UnlockRuleContent* rule = nullptr;
  for (const UnlockRuleContent& r : skills.unlockRules) {
    if (r.conditionType == SkillUnlockConditionType::SkillLevel &&
        !player().getSkillData(r.skillToUnlock)->isUnlocked) {
      rule = &r;
      break;
    }
  }
  ASSERT_NE(rule, nullptr) << "the shipped rules unlock nothing by skill level";
  gm().checkUnlockSkill(rule->skillType, SkillUnlockConditionType::SkillLevel,
                        rule->conditionValue);
  EXPECT_TRUE(player().getSkillData(rule->skillToUnlock)->isUnlocked);
}

// With a single stage, that stage is both the first and the last, so next and previous both return
// it.
TEST_F(GameMonitorTest, StageNavigationStopsAtBothEnds) {
  openSingleBlock();
  StageConfigBehavior& only = *gm().listStageConfig()[0];
  EXPECT_EQ(&gm().getNextStageData(only), &only);
  EXPECT_EQ(&gm().getPrevStageData(only), &only);
  EXPECT_EQ(gm().getStageData(*gm().listLevelConfig()[0]), &only);
}

struct ClampCase {
  const char* name;
  float worldX;  // where the pointer points on the play plane
  float padX;
};

TEST_F(GameMonitorTest, PadFollowsThePointerClampedToTheField) {
  openSingleBlock();
  const Camera& cam = *gm().cam();
  // The limits are not symmetric: -1.692 on the left and 1.682 on the right. A pointer inside them
  // is followed exactly.
  const std::vector<ClampCase> cases = {
      {"far left", -6, -1.692f}, {"far right", 6, 1.682f}, {"inside", 0.5f, 0.5f}};
  for (const ClampCase& c : cases) {
    // Goes through the camera, so the pointer lands on the wanted world position whatever the
    // screen size. Its height of 2 must not move the pad off y = -0.1.
    const Vec3 s = cam.worldToScreenPoint({c.worldX, 2, 0});
    world.pointerMove(s.x, s.y);
    world.step();
    const Vec3 p = pad().transform().position();
    EXPECT_NEAR(p.x, c.padX, 1e-3f) << c.name;
    EXPECT_FLOAT_EQ(p.y, -0.1f) << c.name;
  }
}

TEST_F(GameMonitorTest, PadStaysWhileAButtonIsHoveredOrPlayIsOff) {
  openSingleBlock();
  const Camera& cam = *gm().cam();
  const Vec3 right = cam.worldToScreenPoint({1, 0, 0});
  const float before = pad().transform().position().x;
  gm().mouseOverButton();
  world.pointerMove(right.x, right.y);
  world.step(3);
  EXPECT_FLOAT_EQ(pad().transform().position().x, before);
  // The pointer does not move again, yet the pad catches up on the next step, because its position
  // is read every frame and not only on a move.
  gm().mouseOutButton();
  world.step();
  EXPECT_NEAR(pad().transform().position().x, 1, 1e-3f);
  gm().freezePlay();
  const Vec3 left = cam.worldToScreenPoint({-1, 0, 0});
  world.pointerMove(left.x, left.y);
  world.step(3);
  EXPECT_NEAR(pad().transform().position().x, 1, 1e-3f);
}

TEST_F(GameMonitorTest, PadStaysWhileTheStagePanelShows) {
  openSingleBlock();
  auto& panel = world.scene().createObject("panel").addComponent<SelectStagePanelBehavior>();
  // The controller asks this panel whether it is showing, so the wiring must point at it before
  // the pointer moves.
  gm().wiring().selectStage = panel;
  panel.isShowing = true;
  const Vec3 right = gm().cam()->worldToScreenPoint({1, 0, 0});
  const float before = pad().transform().position().x;
  world.pointerMove(right.x, right.y);
  world.step(3);
  EXPECT_FLOAT_EQ(pad().transform().position().x, before);
  panel.isShowing = false;
  world.step();
  EXPECT_NEAR(pad().transform().position().x, 1, 1e-3f);
}

// The sweep updates 1 ball in its first frame and up to 20 in each later one, so 45 balls take 1 +
// 20 + 20 + 4.
TEST_F(GameMonitorTest, BallSweepHandlesOneThenTwentyTwentyAndFour) {
  openSingleBlock();
  // No new sweeps start while play is off; the one started by hand walks alone.
  gm().freezePlay();
  world.step(3);  // the sweeps already under way run out
  // Called on the play state directly, because the ordinary release does nothing while play is
  // off.
  gm().playState().releaseBalls();
  while (gm().listBall().size() < 45) gm().createBall({0, 2, 0});
  auto stepped = [&] {
    int n = 0;
    for (const auto& b : gm().listBall()) n += b->inframe;
    return n;
  };
  // The task runs up to its first wait at once, which is why the first count below is taken
  // without a step.
  const TaskHandle sweep = gm().startTask(gm().ballsUpdate());
  std::vector<int> perFrame;
  int before = 0;
  for (int frame = 0; frame < 4; ++frame) {
    if (frame > 0) world.step();
    perFrame.push_back(stepped() - before);
    before = stepped();
  }
  EXPECT_EQ(perFrame, (std::vector<int>{1, 20, 20, 4}));
  // The task needs one more frame after its last ball to end; the total of 45 shows that no ball
  // was updated twice.
  world.step();
  EXPECT_TRUE(sweep.done());
  EXPECT_EQ(stepped(), 45);
}

TEST_F(GameMonitorTest, ReleaseStartsTheLevelOnceAndOnlyWhilePlaying) {
  openSingleBlock();
  gm().freezePlay();
  release();
  EXPECT_FALSE(gm().hasStarted());
  gm().resumePlay();
  release();
  EXPECT_TRUE(gm().hasStarted());
  // The first block step is due 3 seconds after the release. A second release must not push that
  // time back.
  const float due = gm().moveObstacleTime();
  EXPECT_NEAR(due, Time::time() + 3, 1e-4f);
  world.step(10);
  release();
  EXPECT_EQ(gm().moveObstacleTime(), due);
}

// Game time (or real time) of each block step over `frames` frames after the release.
std::vector<double> stepTimes(GameSceneFixture& f, GameMonitor& gm, int frames, bool real) {
  std::vector<double> times;
  ObstacleBehavior& block = *gm.listObstacle().at(0);
  for (int i = 0; i < frames; ++i) {
    f.world.step();
    // A block step is recognised by its speed reading 2, which holds for a single frame; were it
    // to last longer, one step would be counted several times.
    if (block.moveSpeed == 2) times.push_back(real ? Time::unscaledTimeExact() : Time::timeExact());
  }
  return times;
}

TEST_F(GameMonitorTest, SpeedChallengeHalvesTheBlockStepIntervalAlsoInSlowMotion) {
  openSingleBlock();
  DisplayOptions options;
  options.autoSpeedUp = false;  // no block is hit here
  DisplayOptions::use(options);
  gm().applyChallenge(ChallengeType::BlockMoveSpeedMultiplier, 2, 0, true);
  gm().listBall().at(0)->speed = 1e-3f;  // the ball hovers by the pad: no defeat meanwhile
  release();
  // The normal 3 seconds divided by the speed multiplier of 2.
  const double interval = 1.5;
  std::vector<double> t = stepTimes(*this, gm(), 600, false);
  ASSERT_GE(t.size(), 3u);
  // A step is noticed only on a frame, so an interval may be off by one frame.
  EXPECT_NEAR(t[1] - t[0], interval, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(t[2] - t[1], interval, 1.0 / 60 + 1e-6);
  Time::setTimeScale(0.1f);
  // At a time scale of 0.1 the 1.5 game seconds last 15 real seconds, so 3600 frames, a minute of
  // real time, leave room for at least two steps.
  t = stepTimes(*this, gm(), 60 * 60, true);
  ASSERT_GE(t.size(), 2u);
  EXPECT_NEAR(t[1] - t[0], 10 * interval, 1.0 / 60 + 1e-4);
}

TEST_F(GameMonitorTest, LastBlockGoneIsAVictoryThatAdvancesTheReachedLevel) {
  open(content({image(1, 1, {block(0)}), image(1, 1, {block(0)})}));
  // A nearly still ball cannot be lost or hit the block, so the ending comes from the hit below
  // alone.
  gm().listBall().at(0)->speed = 1e-3f;
  release();
  world.step();
  gm().listObstacle().at(0)->hit(1e9);
  world.step();
  // Play goes on for the victory sequence, and losing the last ball then costs nothing.
  EXPECT_TRUE(gm().isPlaying());
  gm().removeBall(*gm().listBall().at(0));
  // With the victory already under way, this call must not turn the lost ball into a defeat.
  gm().endGame();
  EXPECT_TRUE(gm().hasStarted());
  // These 170 frames end just before the delay does; the 60 after them carry the game past it.
  world.step(60 * 3 - 10);
  EXPECT_TRUE(gm().isPlaying());
  world.step(60);  // the delay runs out and the banner pops in
  EXPECT_FALSE(gm().isPlaying());
  EXPECT_FALSE(gm().hasStarted());
  EXPECT_EQ(player().currentLevel, 1);
  EXPECT_EQ(gm().currentPlayingLevel(), 1);
  gm().startNextLevel();
  EXPECT_TRUE(gm().isPlaying());
  EXPECT_EQ(gm().currentLevelConfig(), gm().listLevelConfig()[1].get());
}

TEST_F(GameMonitorTest, NotificationsStackThirtyTwoUnitsApart) {
  openSingleBlock();
  gm().showNotification("one");
  gm().showNotification("two");
  SceneObject& container = *gm().wiring().notificationContainer;
  ASSERT_EQ(container.transform().childCount(), 2);
  // Reads the position of the i-th notification; the offset is -32 * (i + 1), so the second stands
  // at -64.
  auto y = [&](int i) {
    return container.transform()
        .child(i)
        ->sceneObject()
        .getComponent<RectTransform>()
        ->anchoredPosition.y;
  };
  EXPECT_EQ(y(0), -32);
  EXPECT_EQ(y(1), -64);
  const auto second =
      container.transform().child(1)->sceneObject().getComponentsInChildren<UILabel>();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]->text, "two");
  // Three seconds are enough for both notifications to remove themselves from the container.
  world.step(60 * 3);
  EXPECT_EQ(container.transform().childCount(), 0);
}

TEST_F(GameMonitorTest, VictoryWaitsForTheLevelUpBannerToBeShown) {
  openSingleBlock();
  gm().listBall().at(0)->speed = 1e-3f;
  release();
  world.step();
  gm().listObstacle().at(0)->hit(1e9);
  world.step();
  EXPECT_TRUE(gm().wiring().imageVictory->isShowing);
  world.step(60 * 3);
  EXPECT_TRUE(gm().isPlaying());  // the image has popped in, the delay still runs
  EXPECT_TRUE(world.stepUntil([&] { return !gm().isPlaying(); }, 60));
  EXPECT_FALSE(gm().wiring().imageVictory->isShowing);
  EXPECT_EQ(player().currentLevel, 0);  // the only level: progress stays
}

TEST_F(GameMonitorTest, ReleaseOnAPartlyBuiltGridIsNoVictory) {
  // Column 0 holds only steel: no breakable block is listed until column 1 is placed.
  open(content({image(3, 1, {block(2), block(0), block(0)})}));
  gm().listBall().at(0)->speed = 1e-3f;
  release();
  // An empty list of breakable blocks looks the same as a cleared level, so the victory check must
  // also wait until the grid is complete.
  EXPECT_TRUE(gm().listObstacle().empty());
  world.step();
  EXPECT_TRUE(gm().isPlaying());
  EXPECT_TRUE(gm().hasStarted());
  EXPECT_EQ(gm().listObstacle().size(), 1u);
}

TEST_F(GameMonitorTest, NoBallLeftIsADefeatAndRestartPlaysTheLevelAgain) {
  openSingleBlock();
  release();
  world.step();
  gm().removeBall(*gm().listBall().at(0));
  // The loss is noticed on the next step and not inside removeBall.
  world.step();
  EXPECT_FALSE(gm().isPlaying());
  EXPECT_FALSE(gm().hasStarted());
  EXPECT_EQ(player().currentLevel, 0);
  gm().restartGame();
  EXPECT_TRUE(gm().isPlaying());
  EXPECT_EQ(gm().listBall().size(), 1u);
  EXPECT_EQ(gm().listObstacle().size(), 1u);
}

// Builds its own world for each case, because the stamp has to be written before set-up reads it,
// and the fixture's helpers open the scene with no stamp.
TEST(GameMonitorSetUpTest, OfflineGoldCountsWholeSecondsSinceTheStamp) {
  struct Case {
    const char* name;
    // In ticks of 10,000,000 to the second: -19,000,000 is 1.9 seconds ago and counts as 1, and
    // 30,000,000 is 3 seconds ahead and takes 3 off.
    int64_t stampOffsetTicks;  // systemTime relative to the clock at set-up
    double goldOnHold;
  };
  const std::vector<Case> cases = {
      {"1.9 seconds add 1", -19'000'000, 1},
      {"a clock set back lowers the hoard", 30'000'000, -3},
  };
  DataFolder::setPath(::testing::TempDir() + "brickwave_play_tests");
  for (const Case& c : cases) {
    UserLocalData::setInstance(UserLocalData());
    TestWorld w;
    UserLocalData::getInstance().systemTime = Clock::now() + c.stampOffsetTicks;
    w.engine().registerScene("MainGame", [](Scene& s) {
      GameSceneBuilder::build(
          s,
          GameSceneFixture::content({GameSceneFixture::image(1, 1, {GameSceneFixture::block(0)})}));
    });
    w.engine().openScene("MainGame");
    w.step();
    EXPECT_DOUBLE_EQ(UserLocalData::getInstance().goldOnHold, c.goldOnHold) << c.name;
  }
  DataFolder::setPath("");
}

// A record that was never stamped must not be read as an absence since the first tick.
TEST_F(GameMonitorTest, NoStampAddsNothing) {
  openSingleBlock();
  EXPECT_DOUBLE_EQ(player().goldOnHold, 0);
}

TEST_F(GameMonitorTest, FocusLostStampsTheClockAndRegainedAddsTheAbsence) {
  openSingleBlock();
  world.engine().postFocus(false);
  // Focus events are queued and handled on the next step, so the stamp is there only after it.
  world.step();
  EXPECT_EQ(player().systemTime, Clock::now());
  // Half a second extra shows that the absence is cut to whole seconds: 42.5 adds 42.
  world.clock().advanceSeconds(42.5);
  world.engine().postFocus(true);
  world.step();
  EXPECT_DOUBLE_EQ(player().goldOnHold, 42);
}

}  // namespace
