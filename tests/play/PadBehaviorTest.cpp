/*
 * Covers the pad in the real scene: its size, clone budget and energy, its contact with blocks,
 * and its answer to the pointer. Skills are written to the record and take effect when the scene
 * opens or init runs again, so each test sets them before one of the two. Pointer tests turn field
 * points into screen points through the camera and step the world so that the input is handled.
 * The last few tests check scale and plane helpers and the sprite button, which the same scene
 * serves as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Contact.h"
#include "platform/core/PointerEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISlider.h"
#include "play/field/ButtonSpriteBehavior.h"
#include "play/field/GameUtils.h"
#include "play/field/GunBehavior.h"
#include "tests/play/GameSceneFixture.h"

namespace {

class PadBehaviorTest : public GameSceneFixture {
 protected:
  // Fills in just the other object, so that a test can report a touch without the physics world.
  static Contact touching(Component& c) {
    Contact k;
    k.other = &c.sceneObject();
    return k;
  }
  // Compares x and y only; a difference in z goes unnoticed.
  static void expectWorldScale(const Ref<SceneObject>& o, Vec3 want, const char* what) {
    const Vec3 w = o->transform().lossyScale();
    EXPECT_NEAR(w.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(w.y, want.y, 1e-5f) << what;
  }
};

// Two skill levels go in; the pad's x scale and its clone budget are expected out.
struct SizeCase {
  int padSize, cloneNum;
  float scaleX;
  int budget;
};

TEST_F(PadBehaviorTest, InitSizesThePadAndItsBudgetFromTheSkills) {
  openSingleBlock();
  // The rows fit 0.2 plus 0.02 a level for the width, and 5 plus 5 a level for the budget: five
  // levels give 0.3 and three give 20.
  const std::vector<SizeCase> cases = {{0, 0, 0.2f, 5}, {5, 3, 0.3f, 20}};
  for (const SizeCase& c : cases) {
    setSkill(SkillType::PadSize, c.padSize);
    setSkill(SkillType::CloneNum, c.cloneNum);
    // Not zero, so that the reset done by init can be seen.
    pad().currentBallNum = 4;
    pad().init();
    // Going from 0.2 to 0.3 would stretch anything under the pad by half, which init has to undo
    // for the parts checked below.
    EXPECT_NEAR(pad().transform().localScale.x, c.scaleX, 1e-6f);
    EXPECT_FLOAT_EQ(pad().transform().localScale.y, 0.2f);
    EXPECT_EQ(pad().maxBallNum, c.budget);
    EXPECT_EQ(pad().currentBallNum, 0);
    // The counter and the slider keep their world size.
    expectWorldScale(pad().cloneCounter, pad().cloneCounterDefaultScale, "clone counter");
    expectWorldScale(pad().canvasSlider, pad().canvasSliderDefaultScale, "slider");
    for (const Ref<GunBehavior>& gun : {pad().leftGun, pad().rightGun})
      expectWorldScale(Ref<SceneObject>(gun->sceneObject()), gun->defaultScale, "gun");
    EXPECT_EQ(pad().powerSlider->maxValue(), 100);
  }
}

TEST_F(PadBehaviorTest, OnlyGunsWithLevelsAreShown) {
  // Set before the scene opens, so the pad has to read them in its own start.
  setSkill(SkillType::LeftGun, 0);
  setSkill(SkillType::RightGun, 2);
  openSingleBlock();
  EXPECT_FALSE(pad().leftGun->sceneObject().activeSelf());
  EXPECT_TRUE(pad().rightGun->sceneObject().activeSelf());
}

TEST_F(PadBehaviorTest, EnergyCarriesOverALevelStartAndDrivesGlowAndSlider) {
  openSingleBlock();
  pad().setEnergy(57);
  EXPECT_EQ(pad().powerSlider->value(), 57);
  // A new start sizes the pad anew but must not take away the energy gathered so far.
  gm().startLevel(0);
  EXPECT_EQ(pad().getEnergy(), 57);
  EXPECT_EQ(pad().energyParticle->rateOverTime, 57);
  // Adds to the carried value: 57 + 2 = 59.
  pad().addEnergy(2);
  EXPECT_EQ(pad().powerSlider->value(), 59);
}

TEST_F(PadBehaviorTest, BlockReachingThePadEndsTheLevel) {
  openSingleBlock();
  release();
  // The block steps down onto the pad: the physics world must report the touch itself.
  ObstacleBehavior& block = *gm().listObstacle().at(0);
  // The row moves along with the block, so that its own steps have no reason to shift it off the
  // pad.
  block.defaultPos = pad().transform().position();
  block.transform().setPosition(pad().transform().position());
  world.step(2);
  EXPECT_FALSE(gm().isPlaying());
  EXPECT_FALSE(gm().hasStarted());
}

TEST_F(PadBehaviorTest, ContactBeforeTheReleaseIsIgnored) {
  openSingleBlock();
  // Called directly and without a release, so the same touch that would end a running level must
  // leave this one going.
  pad().onContactBegin(touching(*gm().listObstacle().at(0)));
  EXPECT_TRUE(gm().isPlaying());
}

TEST_F(PadBehaviorTest, SetTargetPosMovesTheBody) {
  openSingleBlock();
  gm().freezePlay();
  // The body has to reach the target although play is frozen.
  pad().setTargetPos({0.7f, -0.1f, 0});
  world.step(2);
  EXPECT_NEAR(pad().rBody->position().x, 0.7f, 1e-4f);
  EXPECT_EQ(pad().targetPos, Vec3(0.7f, -0.1f, 0));
}

TEST_F(PadBehaviorTest, ReleaseOnTheTouchAreaStartsTheLevel) {
  openSingleBlock();
  // Taking the point from the camera puts the press on the field whatever the screen size.
  const Vec3 s = gm().cam()->worldToScreenPoint({0, 1, 0});
  world.pointerDown(s.x, s.y);
  world.step();
  // Pressing alone must not launch; lifting the finger does.
  EXPECT_FALSE(gm().hasStarted());
  world.pointerUp(s.x, s.y);
  world.step();
  EXPECT_TRUE(gm().hasStarted());
}

TEST_F(PadBehaviorTest, HoveringAnItemButtonStopsThePadFollowing) {
  openSingleBlock();
  SceneObject& button = *world.scene().find("TripleBallButton");
  auto* rect = button.getComponent<RectTransform>();
  // The mean of two opposite corners is the middle of the button.
  const Vec2 centre = (rect->screenMin() + rect->screenMax()) * 0.5f;
  world.pointerMove(centre.x, centre.y);
  world.step();
  EXPECT_FALSE(gm().willFollowPointer());
  const Vec3 field = gm().cam()->worldToScreenPoint({0, 1, 0});
  world.pointerMove(field.x, field.y);
  world.step();
  // Leaving the button is enough to make the pad follow again; no click is needed.
  EXPECT_TRUE(gm().willFollowPointer());
}

TEST_F(PadBehaviorTest, ScreenPointMapsOntoThePlayPlane) {
  openSingleBlock();
  const Camera& cam = *gm().cam();
  for (Vec3 point : {Vec3(0, -0.1f, 0), Vec3(1.5f, 4, 0), Vec3(-1.2f, 0.5f, 0)}) {
    const Vec3 s = cam.worldToScreenPoint(point);
    // The depth is dropped, so the way back rests on screen x and y and on the plane's z, here 0.
    const Vec3 back = GameUtils::GetWorldPositionOnPlane({s.x, s.y, 0}, 0);
    EXPECT_NEAR(back.x, point.x, 1e-3f);
    EXPECT_NEAR(back.y, point.y, 1e-3f);
    EXPECT_NEAR(back.z, 0, 1e-4f);
  }
}

TEST_F(PadBehaviorTest, GlobalScaleIgnoresTheParentsScale) {
  openSingleBlock();
  SceneObject& parent = world.scene().createObject("p");
  parent.transform().localScale = {4, 0.5f, 2};
  SceneObject& child = world.scene().createObject("c", &parent);
  // The parent's scale has to be divided out, which takes a local scale of 1 / 4, 2 / 0.5 = 4 and
  // 3 / 2 = 1.5.
  GameUtils::SetGlobalScale(child, {1, 2, 3});
  const Vec3 w = child.transform().lossyScale();
  EXPECT_NEAR(w.x, 1, 1e-5f);
  EXPECT_NEAR(w.y, 2, 1e-5f);
  EXPECT_NEAR(w.z, 3, 1e-5f);
}

TEST_F(PadBehaviorTest, SpriteButtonRunsItsCallbackOnPointerDown) {
  openSingleBlock();
  int calls = 0;
  SceneObject& o = world.scene().createObject("sprite");
  auto& b = o.addComponent<ButtonSpriteBehavior>();
  // No callback is set yet; this press must do nothing and not fail, so the count ends at 1.
  b.onPointerDown({});
  b.callback = [&] { ++calls; };
  b.onPointerDown({});
  EXPECT_EQ(calls, 1);
}

}  // namespace
