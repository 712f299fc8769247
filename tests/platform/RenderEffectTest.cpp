#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Ref.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"
#include "tests/platform/RenderTest.h"

namespace {

class TrailTest : public RenderTest {
 protected:
  // A ball with its trail on a child object, moved one step right every frame. The tests
  // draw the scene themselves, so it counts as drawn.
  SceneObject* ball = nullptr;
  TrailRenderer* trail = nullptr;

  void SetUp() override {
    scene().setDrawn(true);
    orthoCamera();
    ball = &scene().createObject("ball");
    SceneObject& t = scene().createObject("trail", ball);
    trail = &t.addComponent<TrailRenderer>();
    trail->time = 0.5f;
  }
  void fly(int frames) {
    for (int i = 0; i < frames; ++i) {
      ball->transform().localPosition += Vec3{0.1f, 0, 0};
      world.step();
    }
  }
};

TEST_F(TrailTest, RecordsMovementAndFadesOverItsTime) {
  fly(10);
  EXPECT_EQ(trail->positionCount(), 10);
  DrawList list;
  scene().system<RenderSystem>().collect(list);
  ASSERT_FALSE(list.commands().empty());
  // Head at the start colour, tail towards the end colour (transparent).
  const auto& v = list.commands()[0].vertices;
  float minAlpha = 1, maxAlpha = 0;
  for (const DrawVertex& d : v) {
    minAlpha = std::min(minAlpha, d.color.a);
    maxAlpha = std::max(maxAlpha, d.color.a);
  }
  EXPECT_NEAR(maxAlpha, 1, 1e-5f);
  EXPECT_LT(minAlpha, 0.9f);
  world.step(29);  // 0.48 s standing still: the newest point is still there
  EXPECT_GT(trail->positionCount(), 0);
  world.step(2);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, DetachedAutodestructTrailDestroysItselfOnceFaded) {
  fly(10);
  const Ref<SceneObject> trailObject(trail->sceneObject());
  trail->transform().setParent(nullptr);
  trail->autodestruct = true;
  scene().destroy(*ball);
  world.step(20);  // still fading where the ball left
  ASSERT_TRUE(trailObject);
  EXPECT_GT(trail->positionCount(), 0);
  world.step(12);
  EXPECT_FALSE(trailObject);
}

// With nothing drawn a ball's trail keeps no points, and one it left behind still goes.
TEST_F(TrailTest, AnUndrawnSceneRecordsNothingYetALeftTrailStillGoes) {
  scene().setDrawn(false);
  fly(10);
  EXPECT_EQ(trail->positionCount(), 0);
  const Ref<SceneObject> trailObject(trail->sceneObject());
  trail->transform().setParent(nullptr);
  trail->autodestruct = true;
  scene().destroy(*ball);
  world.step(40);  // its last point fades over its 0.5 s
  EXPECT_FALSE(trailObject);
}

TEST_F(TrailTest, AttachedTrailStaysWhenFaded) {
  trail->autodestruct = true;
  fly(3);
  world.step(40);
  const Ref<SceneObject> trailObject(trail->sceneObject());
  EXPECT_EQ(trail->positionCount(), 0);
  world.step();
  EXPECT_TRUE(trailObject);
}

class ParticleTest : public RenderTest {
 protected:
  ParticleEffect* effect = nullptr;
  void SetUp() override {
    orthoCamera();
    SceneObject& o = scene().createObject("burst");
    o.transform().localPosition = {1, 2, 0};
    effect = &o.addComponent<ParticleEffect>();
    effect->startLifetime = 0.5f;
    effect->startSpeed = 2;
  }
};

TEST_F(ParticleTest, EmittedParticlesFlyAndDieAfterTheirLifetime) {
  effect->emit(7);
  EXPECT_EQ(effect->particleCount(), 7);
  // World space: moving the effect leaves emitted particles behind.
  effect->transform().localPosition = {-3, 0, 0};
  world.step(15);  // 0.25 s
  ASSERT_EQ(effect->particleCount(), 7);
  for (const ParticleEffect::Particle& p : effect->particles()) {
    EXPECT_NEAR((p.position - Vec3{1, 2, 0}).magnitude(), 0.5f, 1e-3f);
  }
  DrawList list;
  scene().system<RenderSystem>().collect(list);
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].vertices.size(), 7u * 6u);
  world.step(14);
  EXPECT_EQ(effect->particleCount(), 7);
  world.step(2);
  EXPECT_EQ(effect->particleCount(), 0);
}

TEST_F(ParticleTest, EmissionRateRunsWhilePlaying) {
  effect->startLifetime = 100;
  effect->rateOverTime = 10;
  world.step(90);  // 1.5 s
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_GE(effect->particleCount(), 14);
  EXPECT_LE(effect->particleCount(), 15);
  effect->stop();
  const int count = effect->particleCount();
  world.step(60);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_EQ(effect->particleCount(), count);
  effect->clear();
  EXPECT_EQ(effect->particleCount(), 0);
  effect->emit(3);  // bursts work while stopped
  EXPECT_EQ(effect->particleCount(), 3);
}

TEST_F(ParticleTest, StoppedBeforeStartStaysStoppedAndCapHolds) {
  SceneObject& o = scene().createObject("glow");
  ParticleEffect& glow = o.addComponent<ParticleEffect>();
  glow.rateOverTime = 1000;
  glow.maxParticles = 20;
  glow.stop();
  world.step(10);
  EXPECT_EQ(glow.particleCount(), 0);
  glow.play();
  world.step(10);
  EXPECT_EQ(glow.particleCount(), 20);
  glow.emit(5);
  EXPECT_EQ(glow.particleCount(), 20);
}

}  // namespace
