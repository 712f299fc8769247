/*
 * Exercises pausing, the automatic double speed, the launch hint and the aim line in the real
 * scene. Each way of pausing is a pair of functions run on the same level one after another, with
 * a snapshot of ball, block, pad and clocks compared before and after ninety frozen steps. Input
 * and button calls are followed by a step, since their effect is read from the updated scene. The
 * speed test counts scaled game time, and the aim test compares the drawn line with the launch
 * that follows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "play/control/PlayControlBehavior.h"
#include "play/control/ScreenBehavior.h"
#include "play/field/AimLineBehavior.h"
#include "play/field/DisplayOptions.h"
#include "play/field/LaunchAim.h"
#include "play/field/LaunchHintBehavior.h"
#include "tests/play/GameSceneFixture.h"

namespace {

// The real scene with one square block far up the field.
class PlayControlTest : public GameSceneFixture {
 public:
  void SetUp() override {
    GameSceneFixture::SetUp();
    openSingleBlock();
  }
  // These helpers are public because the pause cases reach them through a PlayControlTest
  // reference, which protected access would refuse even inside a test.
  PlayControlBehavior& control() { return *gm().wiring().playControl; }
  ObstacleBehavior& block() { return *gm().listObstacle().at(0); }
  template <class T>
  T& component(const char* object) {
    SceneObject* o = world.scene().find(object, true);
    EXPECT_NE(o, nullptr) << object;
    return *o->getComponent<T>();
  }
  // The injected key takes effect in the step that follows.
  void press(Input::Key key) {
    Input::injectKey(key);
    world.step();
  }

  struct Snapshot {
    Vec2 ball;
    float blockY;
    float padX;
    double time;
    // Part of the block timer's state, so a timer that ran on during a pause would show here.
    float due;
    // Compares floats exactly, which is right here because frozen values must not change at all.
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() {
    return {gm().listBall().at(0)->rBody->position(), block().transform().position().y,
            gm().pad()->transform().position().x, Time::timeExact(), gm().moveObstacleTime()};
  }
};

struct PauseCase {
  const char* name;
  std::function<void(PlayControlTest&)> pause;
  std::function<void(PlayControlTest&)> resume;
};

TEST_F(PlayControlTest, EveryWayOfPausingFreezesBallBlockPadAndTimerUntilResumed) {
  // The ball has to be flying, or it could not be seen to move again after a pause.
  release();
  world.step(3);
  const auto key = [](Input::Key k) { return [k](PlayControlTest& t) { t.press(k); }; };
  // Builds a function that shows or hides the named screen and then steps once.
  const auto showing = [](const char* screen, bool show) {
    return [screen, show](PlayControlTest& t) {
      ScreenBehavior& s = t.component<ScreenBehavior>(screen);
      if (show) {
        s.show();
      } else {
        s.hide();
      }
      t.world.step();
    };
  };
  const auto resumeButton = [](PlayControlTest& t) {
    t.component<UIButton>("Resume").onClick.invoke();
    t.world.step();
  };
  // Losing the focus and going to the background are never undone by a matching event here; the
  // Resume button alone has to bring play back.
  const std::vector<PauseCase> cases = {
      {"Escape", key(Input::Key::Escape), key(Input::Key::Escape)},
      {"P", key(Input::Key::P), key(Input::Key::P)},
      {"Space", key(Input::Key::Space), resumeButton},
      {"HUD button",
       [](PlayControlTest& t) {
         t.component<UIButton>("PauseButton").onClick.invoke();
         t.world.step();
       },
       resumeButton},
      {"focus lost",
       [](PlayControlTest& t) {
         t.world.engine().postFocus(false);
         t.world.step();
       },
       resumeButton},
      {"sent to the background",
       [](PlayControlTest& t) {
         t.world.engine().postPause(true);
         t.world.step();
       },
       resumeButton},
      {"skill panel", showing("UnlockedSkillPanel", true), showing("UnlockedSkillPanel", false)},
      {"upgrade menu", showing("UpgradeMenu", true), showing("UpgradeMenu", false)},
  };
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives the block some movement to lose, so that an equal height afterwards means something.
    block().moveSpeed = 2;  // sliding down when play freezes
    c.pause(*this);
    world.step();
    EXPECT_TRUE(control().frozen());
    EXPECT_EQ(Time::timeScale(), 0);
    const Snapshot frozen = snapshot();
    // Moved after the snapshot, so a pad that still followed the pointer would fail the
    // comparison.
    world.pointerMove(10, 300);  // the pad would follow
    world.step(90);
    EXPECT_EQ(snapshot(), frozen);
    c.resume(*this);
    EXPECT_FALSE(control().frozen());
    // The ball needs steps of running time before its position can differ.
    world.step(2);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_NE(gm().listBall().at(0)->rBody->position(), frozen.ball);
    // The cases share one level, so the next one needs it still under way.
    ASSERT_TRUE(gm().hasStarted());
  }
}

TEST_F(PlayControlTest, RestartFromThePauseStartsTheLevelAfreshAndUnpaused) {
  release();
  world.step(3);
  press(Input::Key::P);
  ASSERT_TRUE(control().paused());
  component<UIButton>("Restart").onClick.invoke();
  world.step();
  EXPECT_FALSE(control().paused());
  // A mere resume would leave the level started; here the balls are back on the pad.
  EXPECT_FALSE(gm().hasStarted());
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PlayControlTest, TenSecondsWithoutAHitRunAtDoubleSpeedUntilTheNextHit) {
  gm().listBall().at(0)->speed = 1e-3f;  // hovers by the pad, hits nothing
  release();
  const float launched = Time::time();
  // Eleven seconds' worth of steps at sixty a second, a little more than the wait. If the speed
  // never doubles, the loop ends anyway and the checks below fail.
  world.stepUntil([&] { return Time::timeScale() == 2; }, 60 * 11);
  EXPECT_NEAR(Time::time() - launched, PlaySpeed::kIdleSeconds, 0.05f);
  const UILabel& label = *control().speedLabel;
  EXPECT_TRUE(control().speedButton->activeSelf());
  EXPECT_EQ(label.text, "AUTO x2");
  // A hit made by the test counts like one made by a ball and ends the double speed.
  block().hit(1);
  world.step();
  EXPECT_EQ(Time::timeScale(), 1);
  // Switched off in the options, it does not come back.
  DisplayOptions off;
  off.autoSpeedUp = false;
  DisplayOptions::use(off);
  // Longer than the idle wait, again without a hit, so the speed would have doubled had the option
  // been on.
  world.step(60 * 12);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PlayControlTest,
       TheHintShowsOnTheFirstLevelUntilTheLaunchAndTheAimLineWhileTheFingerIsDown) {
  const LaunchHintBehavior& hint = component<LaunchHintBehavior>("LaunchHintControl");
  const AimLineBehavior& aim = component<AimLineBehavior>("AimLine");
  world.step();
  EXPECT_TRUE(hint.shown());
  EXPECT_TRUE(hint.hint->activeSelf());
  EXPECT_FALSE(aim.shown());
  world.pointerDown(200, 200);
  // The pad may move towards the pointer in these steps, so its position is read after them.
  world.step(2);
  EXPECT_TRUE(hint.shown());
  ASSERT_TRUE(aim.shown());
  // The first dot lies along the launch direction from the resting ball.
  const Vec3 pad = gm().pad()->transform().position();
  const Vec3 dot = aim.dots.at(0)->transform().position();
  // No finger is passed, as this press is expected to leave the aim to the pad.
  const Vec2 d = LaunchAim::direction(pad.x);
  // The cross product of two parallel vectors is zero: an offset of (0.5, 1) against (1, 2) gives
  // 0.5 * 2 - 1 * 1 = 0. The ball rests 0.3 above the pad, so the offset is taken from there.
  EXPECT_NEAR((dot.x - pad.x) * d.y - (dot.y - pad.y - 0.3f) * d.x, 0, 1e-4f);
  world.pointerUp(200, 200);
  world.step(2);
  EXPECT_TRUE(gm().hasStarted());
  EXPECT_FALSE(hint.shown());
  EXPECT_FALSE(hint.hint->activeSelf());
  EXPECT_FALSE(aim.shown());
  // The balls went the way the line showed.
  const Vec2 v = gm().listBall().at(0)->rBody->velocity();
  // The same test on the velocity, against the direction worked out before the finger was lifted.
  EXPECT_NEAR(v.x * d.y - v.y * d.x, 0, 1e-3f);
}

}  // namespace
