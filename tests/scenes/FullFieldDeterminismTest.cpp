#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/BallBehavior.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "play/ObstacleBehavior.h"
#include "play/StageSelectScreen.h"
#include "record/UserLocalData.h"
#include "scenes/FullFieldScenario.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr int kFrames = 120;

// FNV-1a, 64 bits, fed each float's bits low byte first.
class FieldHash {
 public:
  void add(float f) {
    uint32_t bits = std::bit_cast<uint32_t>(f);
    for (int i = 0; i < 4; ++i, bits >>= 8) {
      m_value ^= bits & 0xffu;
      m_value *= 0x100000001b3ull;
    }
  }
  void add(Vec3 v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  [[nodiscard]] uint64_t value() const { return m_value; }

 private:
  uint64_t m_value = 0xcbf29ce484222325ull;
};

// Every ball's position and velocity, then every block's position and step speed, in list
// order; the list sizes go in first, so a lost ball changes the hash too.
uint64_t hashField(const GameMonitor& gm) {
  FieldHash h;
  for (size_t n : {gm.listBall.size(), gm.listObstacle.size(), gm.listUnbreakableObstacle.size()})
    h.add(static_cast<float>(n));
  for (const Ref<BallBehavior>& b : gm.listBall) {
    h.add(b->transform().position());
    const Vec2 v = b->rBody->velocity();
    h.add(v.x);
    h.add(v.y);
  }
  for (const auto* list : {&gm.listObstacle, &gm.listUnbreakableObstacle}) {
    for (const Ref<ObstacleBehavior>& o : *list) {
      h.add(o->transform().position());
      h.add(o->moveSpeed);
    }
  }
  return h.value();
}

// The full field from a fresh record, released and stepped kFrames frames, topped up to its
// hundred balls after each as the benchmarks do.
uint64_t runFullField() {
  UserLocalData::setInstance(UserLocalData());
  GameUtils::playNum = 0;
  TestWorld world;
  FullFieldScenario::open(world.engine());
  GameMonitor& gm = *GameUtils::getGameMonitorInScene();
  // The scenario's release comes while the stage panel it opens still shows, so it is
  // ignored; close the panel and release again, or the balls only rest on the pad.
  if (gm.selectStage) gm.selectStage->hide();
  gm.touchUp({0, 0, 0});
  EXPECT_TRUE(gm.hasStarted);
  for (int i = 0; i < kFrames; ++i) {
    world.step();
    FullFieldScenario::topUpBalls(gm);
  }
  return hashField(gm);
}

class FullFieldDeterminismTest : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::setPath(::testing::TempDir() + "brickwave_full_field"); }
  void TearDown() override { DataFolder::setPath(""); }
};

TEST_F(FullFieldDeterminismTest, TwoRunsOfTheFullFieldEndInTheKnownState) {
  // Printed by this test's failure message in a RelWithDebInfo build; a Debug build gives the same.
  constexpr uint64_t kExpected = 0x6d531601f46f559dull;
  const uint64_t first = runFullField();
  EXPECT_EQ(first, runFullField());
  EXPECT_EQ(first, kExpected) << std::hex << "0x" << first;
}

}  // namespace
