#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/control/GameMonitor.h"
#include "play/field/BallBehavior.h"
#include "play/field/ObstacleBehavior.h"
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
  for (size_t n :
       {gm.listBall().size(), gm.listObstacle().size(), gm.listUnbreakableObstacle().size()})
    h.add(static_cast<float>(n));
  for (const Ref<BallBehavior>& b : gm.listBall()) {
    h.add(b->transform().position());
    const Vec2 v = b->rBody->velocity();
    h.add(v.x);
    h.add(v.y);
  }
  for (const auto* list : {&gm.listObstacle(), &gm.listUnbreakableObstacle()}) {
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
  TestWorld world;
  FullFieldScenario field;
  field.open(world.engine());
  for (int i = 0; i < kFrames; ++i) {
    world.step();
    field.topUpBalls();
  }
  return hashField(field.monitor());
}

class FullFieldDeterminismTest : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::setPath(::testing::TempDir() + "brickwave_full_field"); }
  void TearDown() override { DataFolder::setPath(""); }
};

TEST_F(FullFieldDeterminismTest, TwoRunsOfTheFullFieldEndInTheKnownState) {
  // Printed by this test's failure message in a RelWithDebInfo build; a Debug build gives the same.
  constexpr uint64_t kExpected = 0x4959e3df408b17a2ull;
  const uint64_t first = runFullField();
  EXPECT_EQ(first, runFullField());
  EXPECT_EQ(first, kExpected) << std::hex << "0x" << first;
}

struct FieldSize {
  int balls;
  int blocks;
};

class FullFieldPlaysTest : public FullFieldDeterminismTest,
                           public ::testing::WithParamInterface<FieldSize> {};

// The benchmarks measure nothing unless the level really runs: started, the balls in flight
// and hitting blocks, the field kept at its size (past the game's own ball limit too).
TEST_P(FullFieldPlaysTest, TheLevelStartsAndTheBallsFlyIntoTheBlocks) {
  const FieldSize size = GetParam();
  UserLocalData::setInstance(UserLocalData());
  TestWorld world;
  FullFieldScenario field(size.balls, size.blocks);
  field.open(world.engine());
  const GameMonitor& gm = field.monitor();
  EXPECT_TRUE(field.started());
  EXPECT_EQ(static_cast<int>(gm.listBall().size()), size.balls);
  EXPECT_EQ(static_cast<int>(gm.listObstacle().size()), size.blocks);
  EXPECT_EQ(field.hitPointsTaken(), 0);
  for (int i = 0; i < 60; ++i) {
    world.step();
    field.topUpBalls();
  }
  EXPECT_EQ(field.fault(), "");
  EXPECT_GE(2 * field.movingBalls(), size.balls);
  EXPECT_GT(field.hitPointsTaken(), 0);
  EXPECT_EQ(static_cast<int>(gm.listBall().size()), size.balls);
  EXPECT_EQ(static_cast<int>(gm.listObstacle().size()), size.blocks);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullFieldPlaysTest,
                         ::testing::Values(FieldSize{10, 80}, FieldSize{100, 400},
                                           FieldSize{1000, 800}));

}  // namespace
