#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FramePool.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "play/control/GameMonitor.h"
#include "play/field/GameUtils.h"
#include "play/field/PadBehavior.h"
#include "record/UserLocalData.h"
#include "scenes/FullFieldScenario.h"
#include "tests/support/TestWorld.h"

// This program's heap allocations, counted. Every form that takes plain memory is replaced,
// so each block is freed by the library that took it (a sanitizer replaces the rest, the
// aligned forms among them). GCC cannot tell a replaced pair from a mismatched one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<uint64_t> g_allocations{0};

void* counted(std::size_t size) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* countedOrThrow(std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return countedOrThrow(size);
}
void* operator new[](std::size_t size) {
  return countedOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return counted(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kSettleFrames = 180;
constexpr int kFrames = 600;

// A behaviour that allocates every frame, as a careless one would.
class Allocating final : public Component {
 public:
  void update() override { m_kept.push_back(std::make_unique<int>(1)); }

 private:
  std::vector<std::unique_ptr<int>> m_kept;
};

struct Case {
  int balls;
  int blocks;
  bool planted;
};

struct Count {
  int steadyFrames = 0;
  uint64_t steadyAllocations = 0;
};

class SteadyFrameAllocationTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    DataFolder::setPath(::testing::TempDir() + "brickwave_steady_frames");
    UserLocalData::setInstance(UserLocalData());
  }
  void TearDown() override { DataFolder::setPath(""); }

  // Frames of the full field with the field kept full and the energy bar empty between them,
  // as the benchmarks play it; a frame counts as steady when it made and freed no object.
  Count play(const Case& c) {
    TestWorld world;
    FullFieldScenario field(c.balls, c.blocks);
    field.open(world.engine());
    GameMonitor& gm = field.monitor();
    const auto between = [&] {
      field.topUpBalls();
      if (gm.pad()) gm.pad()->setEnergy(0);
    };
    for (int i = 0; i < kSettleFrames; ++i) {
      world.step();
      between();
    }
    if (c.planted) world.scene().createObject("Planted").addComponent<Allocating>();
    world.step();
    between();
    Count count;
    for (int i = 0; i < kFrames; ++i) {
      const uint64_t made = Object::createdCount();
      const uint32_t live = Object::liveCount();
      const uint64_t before = g_allocations.load();
      world.step();
      const uint64_t used = g_allocations.load() - before;
      if (Object::createdCount() == made && Object::liveCount() == live) {
        ++count.steadyFrames;
        count.steadyAllocations += used;
      }
      between();
    }
    return count;
  }
};

TEST_P(SteadyFrameAllocationTest, AFrameThatMakesNoObjectAllocatesNothing) {
  if (!FramePool::recycles()) GTEST_SKIP() << "coroutine frames are heap blocks under ASan";
  const Case c = GetParam();
  const Count count = play(c);
  ASSERT_GT(count.steadyFrames, 10) << "too few frames without a ball lost to measure";
  if (c.planted) {
    EXPECT_GE(count.steadyAllocations, static_cast<uint64_t>(count.steadyFrames))
        << "the count misses the planted allocation";
  } else {
    EXPECT_EQ(count.steadyAllocations, 0u) << "over " << count.steadyFrames << " steady frames";
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, SteadyFrameAllocationTest,
                         ::testing::Values(Case{10, 80, false}, Case{100, 400, false},
                                           Case{10, 80, true}),
                         [](const auto& param) {
                           const Case& c = param.param;
                           return std::to_string(c.balls) + "Balls" + std::to_string(c.blocks) +
                                  "Blocks" + (c.planted ? "WithAPlantedAllocation" : "");
                         });

}  // namespace
