/*
 * Checks the camera shake and the pool of animated effects. The shaker is stepped by hand:
 * starting a shake records the rest pose, each update moves roll and zoom by a shrinking amount,
 * and the end puts the exact rest values back. The pool hands out a fixed number of effects in
 * turn and places them by height; an effect's animation event sends it back when it finishes. The
 * effect tests let the world step so that the animation really plays.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "play/decor/BetterShakerBehavior.h"
#include "play/decor/EffectBehavior.h"
#include "play/decor/EffectManagerBehavior.h"
#include "tests/support/TestWorld.h"

namespace {

// A camera at rest (roll 5 degrees, field of view 60) and a shaker with the given dividers.
class ShakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& o = world.scene().createObject("Camera");
    // The tilt of -26 is there to show that a shake leaves the other axes alone.
    o.transform().localEulerAngles = {-26, 0, 5};
    cam = &o.addComponent<Camera>();
    cam->fieldOfView = 60;
    shaker = &world.scene().createObject("Shaker").addComponent<BetterShakerBehavior>();
  }
  [[nodiscard]] float roll() const { return cam->transform().localEulerAngles.z; }
  // Steps until the shake ends (or 100 steps), recording roll and zoom after each step.
  void runOut(std::vector<float>& rolls, std::vector<float>& zooms) {
    // The limit keeps a shake that never settles from hanging the test; its 100 entries would then
    // fail the size checks. Recording follows the update, so the last entry is the pose after the
    // shake has ended.
    for (int i = 0; i < 100 && shaker->willUpdate; ++i) {
      shaker->betterShakerUpdate();
      rolls.push_back(roll());
      zooms.push_back(cam->fieldOfView);
    }
  }

  TestWorld world;
  Camera* cam = nullptr;
  BetterShakerBehavior* shaker = nullptr;
};

TEST_F(ShakerTest, RollAndZoomFallByTheirDividersAndSnapBackToRest) {
  const struct {
    // Each move is the previous one over the divider, directed towards rest. With 0.8 and 1.5 the
    // moves are 0.8, 0.533, 0.356, 0.237 and 0.158: 5 falls to 4.2, rises to 4.733 and 5.089, and,
    // being past rest, drops to 4.852 before 5.010. The next move would leave 0.07 to follow, so
    // the roll snaps to 5.
    float rollDivider, zoomDivider, roll, zoom;
    std::vector<float> rolls, zooms;  // after each step, until the shake ends
  } cases[] = {
      // From rest the first step goes below; 0.2 / 2 is 0.1, which snaps to rest.
      {2, 2, 0.8f, 0.8f, {4.2f, 4.6f, 5}, {59.2f, 59.6f, 60}},
      // Below 2 the roll swings past rest, and runs on after the zoom has settled.
      {1.5f,
       2,
       0.8f,
       1.6f,
       {4.2f, 4.7333f, 5.0889f, 4.8519f, 5.0099f, 5},
       {58.4f, 59.2f, 59.6f, 60, 60, 60}},
  };
  // One shaker serves both cases, which works because the first shake ends exactly at rest.
  for (const auto& c : cases) {
    shaker->shakeDivider = c.rollDivider;
    shaker->zoomDivider = c.zoomDivider;
    shaker->startShake(cam->sceneObject(), c.roll, c.zoom, true, false, nullptr);
    std::vector<float> rolls, zooms;
    runOut(rolls, zooms);
    // A wrong length stops the test before the expected values are indexed.
    ASSERT_EQ(rolls.size(), c.rolls.size()) << c.rollDivider;
    for (size_t i = 0; i < rolls.size(); ++i) {
      EXPECT_NEAR(rolls[i], c.rolls[i], 1e-3f) << c.rollDivider << " step " << i;
      EXPECT_NEAR(zooms[i], c.zooms[i], 1e-3f) << c.rollDivider << " step " << i;
    }
    EXPECT_EQ(cam->transform().localEulerAngles.x, -26);  // only the roll moves
  }
}

TEST_F(ShakerTest, AShakeWithoutZoomEndsWithItsRollAndLeavesTheZoom) {
  // The zoom amount of 5 would show clearly in the field of view if the switched-off zoom were
  // applied.
  shaker->startShake(cam->sceneObject(), 0.8f, 5, false, false, nullptr);
  std::vector<float> rolls, zooms;
  runOut(rolls, zooms);
  EXPECT_EQ(rolls.size(), 3u);
  EXPECT_FALSE(shaker->willUpdate);
  EXPECT_EQ(cam->fieldOfView, 60);
}

TEST_F(ShakerTest, ARefreshedShakeReturnsToTheRestOfTheFirst) {
  shaker->startShake(cam->sceneObject(), 0.8f, 0.8f, true, false, nullptr);
  shaker->betterShakerUpdate();
  // Makes sure the camera is off rest; otherwise the second start could not tell the first shake's
  // rest from the current pose.
  ASSERT_NE(roll(), 5);
  // Started off rest: the rest stays that of the first shake.
  shaker->startShake(cam->sceneObject(), 0.6f, 0.6f, true, false, nullptr);
  std::vector<float> rolls, zooms;
  runOut(rolls, zooms);
  // Exact comparison holds because the rest value is written back, not merely approached. Taking
  // the pose at the second start as rest would end at 4.2.
  EXPECT_EQ(roll(), 5);
  EXPECT_EQ(cam->fieldOfView, 60);
}

TEST_F(ShakerTest, OrthographicZoomSwingsTheSizeAndACanvasShakesInTheWorld) {
  cam->orthographic = true;
  cam->orthographicSize = 5;
  Canvas& canvas = world.scene().createObject("Canvas").addComponent<Canvas>();
  // Set before the shake starts, since this is the mode the canvas must return to at the end.
  canvas.setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  shaker->startShake(cam->sceneObject(), 0.8f, 0.8f, true, true, &canvas);
  EXPECT_EQ(canvas.renderMode(), Canvas::RenderMode::WorldSpace);
  shaker->betterShakerUpdate();
  // An orthographic camera zooms by its size, 5 - 0.8 = 4.2, while the field of view stays put.
  EXPECT_NEAR(cam->orthographicSize, 4.2f, 1e-5f);
  EXPECT_EQ(cam->fieldOfView, 60);
  std::vector<float> rolls, zooms;
  runOut(rolls, zooms);
  EXPECT_EQ(cam->orthographicSize, 5);
  EXPECT_EQ(canvas.renderMode(), Canvas::RenderMode::ScreenSpaceCamera);
}

// An effect whose "pop" state lasts 0.5 s and calls AnimDone at its end.
Template effectTemplate() {
  // The state name must match the one passed to showEffect, and the end event is what tells the
  // effect that it is done.
  return Template("Effect", [](SceneObject& root) {
    AnimationClip clip("pop", 0.5f);
    clip.key(AnimationClip::Property::Scale, 0, 1).endEvent(EffectBehavior::kDoneEvent);
    root.addComponent<Animator>().addState(clip);
    root.addComponent<EffectBehavior>();
  });
}

class EffectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool = &world.scene().createObject("Effects").addComponent<EffectManagerBehavior>();
  }
  TestWorld world;
  EffectManagerBehavior* pool = nullptr;
};

TEST_F(EffectPoolTest, ThePoolIsARingThatReusesTheOldestEffect) {
  // With two effects the third request comes round to the first, even while it is playing.
  pool->init(effectTemplate(), Effects::Explosion, 2);
  EffectBehavior* first = pool->showEffect(Effects::Explosion, {1, 2, 7}, "pop");
  EffectBehavior* second = pool->showEffect(Effects::Explosion, {-1, 3, 0}, "pop");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  // Depth follows height, whatever z was asked for.
  const Vec3 p = first->transform().position();
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 2);
  // Height 2 gives depth 0.2; the requested 7 is dropped.
  EXPECT_NEAR(p.z, 0.2f, 1e-6f);
  EXPECT_TRUE(first->sceneObject().activeSelf());
  EXPECT_EQ(pool->showEffect(Effects::Explosion, {0, 0, 0}, "pop"), first);  // still playing
  // Long enough for the restarted half-second animation to end, after which the effect is inactive
  // and parked at x -100.
  world.step(40);
  EXPECT_FALSE(first->sceneObject().activeSelf());
  EXPECT_EQ(first->transform().position().x, -100);
}

TEST_F(EffectPoolTest, AKindNeverPooledGivesTheLastEffectAndALogLine) {
  std::vector<std::string> lines;
  const Log::Sink previous = Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
  // Nothing has been shown yet, so there is no last effect to fall back on.
  EXPECT_EQ(pool->showEffect(Effects::Explosion, {0, 0, 0}, "pop"), nullptr);
  pool->init(effectTemplate(), Effects::Explosion, 1);
  EffectBehavior* shown = pool->showEffect(Effects::Explosion, {0, 0, 0}, "pop");
  // Forgets the pooled kind but not the last effect shown, so the next request logs a line and
  // returns that one.
  pool->listEffect.clear();
  EXPECT_EQ(pool->showEffect(Effects::Explosion, {0, 0, 0}, "pop"), shown);
  // The sink writes to a local vector, so the previous one must be back before the test returns.
  Log::setSink(previous);
  EXPECT_EQ(lines.size(), 2u);
  // A kind may be pooled once; a repeated init for it throws.
  EXPECT_THROW(
      {
        pool->init(effectTemplate(), Effects::Explosion, 1);
        pool->init(effectTemplate(), Effects::Explosion, 1);
      },
      std::invalid_argument);
}

}  // namespace
