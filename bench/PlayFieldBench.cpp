#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BareBox2dField.h"
#include "bench/BenchFailures.h"
#include "bench/CallgrindRegions.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "play/control/GameMonitor.h"
#include "play/field/DropableType.h"
#include "play/field/LevelConfigBehavior.h"
#include "record/UserLocalData.h"
#include "scenes/FullFieldScenario.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kSettleFrames = 120;
constexpr int kSettleSteps = 150;

std::string sizeText(int balls, int blocks) {
  return std::to_string(balls) + " balls, " + std::to_string(blocks) + " blocks";
}

// Opens the field and plays it until the balls are spread over it; fails the benchmark
// unless the level started and the balls fly and hit blocks.
bool openAndSettle(benchmark::State& state, Engine& engine, FullFieldScenario& field) {
  field.open(engine);
  if (!field.started()) {
    BenchFailures::fail(state, "the level did not start");
    return false;
  }
  for (int i = 0; i < kSettleFrames; ++i) {
    engine.frame(kFrameSeconds);
    field.topUpBalls();
  }
  return BenchFailures::check(state, field.fault());
}

void reportField(benchmark::State& state, const FullFieldScenario& field) {
  if (!BenchFailures::check(state, field.fault())) return;
  const GameMonitor& gm = field.monitor();
  state.counters["balls"] = static_cast<double>(gm.listBall().size());
  state.counters["blocks"] = static_cast<double>(gm.listObstacle().size());
  state.counters["moving"] = field.movingBalls();
  state.counters["hpTaken"] = field.hitPointsTaken();
}

// Frames with the field topped up outside the timing, so every timed frame has the
// field's balls in flight. The timer is paused only for a frame that lost a ball: a pause
// and resume cost about 2 us, a tenth of a small field's frame.
void timeFrames(benchmark::State& state, Engine& engine, FullFieldScenario& field) {
  double topUps = 0;
  for (auto _ : state) {
    CallgrindRegions::begin();
    engine.frame(kFrameSeconds);
    CallgrindRegions::end();
    if (field.full()) continue;
    state.PauseTiming();
    field.topUpBalls();
    ++topUps;
    state.ResumeTiming();
  }
  state.counters["topUps"] = benchmark::Counter(topUps, benchmark::Counter::kAvgIterations);
}

// One whole Engine::frame of the game scene (sweeps, ball and block steps, physics and
// contacts, visibility) with the null renderer. A 1/60 s frame holds 5/6 of a 0.02 s
// fixed step on average.
void BM_PlayFieldFrame(benchmark::State& state) {
  Engine engine;
  FullFieldScenario field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!openAndSettle(state, engine, field)) return;
  timeFrames(state, engine, field);
  reportField(state, field);
}

// Falling pick-ups kept at kDropItems over the grid's width, and both guns at a high level.
constexpr size_t kDropItems = 30;
constexpr int kGunLevel = 8;  // a shot every 0.04 s from each gun

void topUpDropItems(GameMonitor& gm) {
  for (size_t i = gm.listDropItem().size(); i < kDropItems; ++i) {
    const float x = -1.6f + 3.2f * static_cast<float>(i % 10) / 9.0f;
    gm.createDropItem({x, 2.5f + 0.2f * static_cast<float>(i / 10), 0},
                      static_cast<DropableType>(i % 4));
  }
}

// Both gun skills at a level for the life of this, then back as they were, so the other
// benchmarks of the run play without guns.
class GunSkills {
 public:
  explicit GunSkills(int level) {
    for (size_t i = 0; i < kGuns.size(); ++i) {
      int32_t& skill = UserLocalData::getInstance().getSkillData(kGuns[i])->skillLevel;
      m_before[i] = skill;
      skill = level;
    }
  }
  ~GunSkills() {
    for (size_t i = 0; i < kGuns.size(); ++i)
      UserLocalData::getInstance().getSkillData(kGuns[i])->skillLevel = m_before[i];
  }
  GunSkills(const GunSkills&) = delete;
  GunSkills& operator=(const GunSkills&) = delete;

 private:
  static constexpr std::array<SkillType, 2> kGuns = {SkillType::LeftGun, SkillType::RightGun};
  std::array<int32_t, 2> m_before{};
};

std::string dropsAndGunsFault(const GameMonitor& gm) {
  if (gm.listDropItem().empty()) return "no pick-up falls";
  if (gm.listBullet().empty()) return "no bullet flies";
  return {};
}

// As BM_PlayFieldFrame with kDropItems pick-ups falling and both guns firing.
void BM_PlayFieldFrameWithDropsAndGuns(benchmark::State& state) {
  const GunSkills guns(kGunLevel);
  Engine engine;
  FullFieldScenario field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!openAndSettle(state, engine, field)) return;
  GameMonitor& gm = field.monitor();
  topUpDropItems(gm);
  engine.frame(kFrameSeconds);
  if (!BenchFailures::check(state, dropsAndGunsFault(gm))) return;
  double drops = 0, bullets = 0;
  for (auto _ : state) {
    CallgrindRegions::begin();
    engine.frame(kFrameSeconds);
    CallgrindRegions::end();
    state.PauseTiming();
    drops += static_cast<double>(gm.listDropItem().size());
    bullets += static_cast<double>(gm.listBullet().size());
    field.topUpBalls();
    topUpDropItems(gm);
    state.ResumeTiming();
  }
  if (!BenchFailures::check(state, dropsAndGunsFault(gm))) return;
  reportField(state, field);
  const double frames = static_cast<double>(state.iterations());
  state.counters["dropItems"] = drops / frames;
  state.counters["bullets"] = bullets / frames;
}

// The physics part alone: one fixed step of the same field (transform sync, Box2D step,
// contact dispatch to the balls). After each, a whole frame runs outside the timing, so the
// sweeps launch new balls and drop lost ones as in play and the field stays full.
void BM_PlayFieldPhysicsStep(benchmark::State& state) {
  Engine engine;
  FullFieldScenario field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!openAndSettle(state, engine, field)) return;
  Scene& scene = engine.scene();
  for (auto _ : state) {
    scene.runFixedStep(0.02f);
    state.PauseTiming();
    engine.frame(kFrameSeconds);
    field.topUpBalls();
    state.ResumeTiming();
  }
  reportField(state, field);
}

// Contacts are counted from the copy on: a run of a few steps may see none of its own.
std::string bareFault(const BareBox2dField& bare, int balls, int blocks) {
  if (bare.balls() != balls || bare.blocks() != blocks) {
    return "bare world has " + sizeText(bare.balls(), bare.blocks()) + ", not " +
           sizeText(balls, blocks);
  }
  if (2 * bare.movingBalls() < balls) return std::to_string(bare.movingBalls()) + " balls move";
  if (bare.ballBlockContacts() == 0) return "no ball-block contacts";
  return {};
}

// A settled field of BALLS and BLOCKS and its bodies copied into a bare world, stepped until
// that plays too; bare is null (and the benchmark failed) when either does not play.
struct FieldAndBareCopy {
  explicit FieldAndBareCopy(benchmark::State& state)
      : balls(static_cast<int>(state.range(0))),
        blocks(static_cast<int>(state.range(1))),
        field(balls, blocks) {
    if (!openAndSettle(state, engine, field)) return;
    auto copy = std::make_unique<BareBox2dField>(field.monitor(),
                                                 field.monitor().currentLevelConfig()->balSpeed);
    for (int i = 0; i < kSettleSteps; ++i) copy->step();
    if (BenchFailures::check(state, bareFault(*copy, balls, blocks))) bare = std::move(copy);
  }

  int balls;
  int blocks;
  Engine engine;
  FullFieldScenario field;
  std::unique_ptr<BareBox2dField> bare;
};

// The same bodies straight in Box2D, copied from the settled game field: the baseline for
// BM_PlayFieldPhysicsStep.
void BM_BareBox2dStep(benchmark::State& state) {
  FieldAndBareCopy both(state);
  if (!both.bare) return;
  BareBox2dField& bare = *both.bare;
  const long before = bare.ballBlockContacts();
  for (auto _ : state) {
    CallgrindRegions::begin();
    bare.step();
    CallgrindRegions::end();
  }
  if (!BenchFailures::check(state, bareFault(bare, both.balls, both.blocks))) return;
  state.counters["balls"] = bare.balls();
  state.counters["blocks"] = bare.blocks();
  state.counters["moving"] = bare.movingBalls();
  state.counters["contacts/step"] =
      benchmark::Counter(static_cast<double>(bare.ballBlockContacts() - before) /
                         static_cast<double>(state.iterations()));
}

// The anchor of BM_PlayFieldFrameWithDropsAndGuns: the bare step of that field's bodies, its
// falling pick-ups and flying bullets included (copied as they stand once both guns fire; they
// fly on in the bare world, so the body count stays that of the field).
void BM_BareBox2dStepWithDropsAndGuns(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0)), blocks = static_cast<int>(state.range(1));
  const GunSkills guns(kGunLevel);
  Engine engine;
  FullFieldScenario field(balls, blocks);
  if (!openAndSettle(state, engine, field)) return;
  GameMonitor& gm = field.monitor();
  for (int i = 0; i < kSettleSteps; ++i) {
    topUpDropItems(gm);
    field.topUpBalls();
    engine.frame(kFrameSeconds);
  }
  // Copied on a frame that ends with the field full: a ball may just have been lost.
  for (int i = 0; i < kSettleSteps && static_cast<int>(gm.listBall().size()) != balls; ++i) {
    field.topUpBalls();
    engine.frame(kFrameSeconds);
  }
  if (!BenchFailures::check(state, dropsAndGunsFault(gm))) return;
  const double drops = static_cast<double>(gm.listDropItem().size());
  const double bullets = static_cast<double>(gm.listBullet().size());
  BareBox2dField bare(gm, gm.currentLevelConfig()->balSpeed);
  for (int i = 0; i < kSettleSteps / 10; ++i) bare.step();
  if (!BenchFailures::check(state, bareFault(bare, balls, blocks))) return;
  const long before = bare.ballBlockContacts();
  for (auto _ : state) {
    CallgrindRegions::begin();
    bare.step();
    CallgrindRegions::end();
  }
  if (!BenchFailures::check(state, bareFault(bare, balls, blocks))) return;
  state.counters["dropItems"] = drops;
  state.counters["bullets"] = bullets;
  state.counters["contacts/step"] =
      benchmark::Counter(static_cast<double>(bare.ballBlockContacts() - before) /
                         static_cast<double>(state.iterations()));
}

// Game frames and bare steps of the same field in alternating batches of one run, each clocked
// on its own, so a disturbance of the host slows both alike and the ratio holds where the
// separate rows swing. Top-ups happen off the clock.
void BM_FrameAgainstBareStep(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  FieldAndBareCopy both(state);
  if (!both.bare) return;
  BareBox2dField& bare = *both.bare;
  Engine& engine = both.engine;
  FullFieldScenario& field = both.field;
  constexpr int kBatch = 8;
  std::chrono::duration<double, std::micro> frames{0}, steps{0};
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      const Clock::time_point start = Clock::now();
      engine.frame(kFrameSeconds);
      frames += Clock::now() - start;
      field.topUpBalls();
    }
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kBatch; ++i) bare.step();
    steps += Clock::now() - start;
  }
  if (!BenchFailures::check(state, bareFault(bare, both.balls, both.blocks))) return;
  reportField(state, field);
  const double n = static_cast<double>(state.iterations() * kBatch);
  state.counters["frame_us"] = frames.count() / n;
  state.counters["bareStep_us"] = steps.count() / n;
  state.counters["ratio"] = frames / steps;
}

// One whole frame of the default field drawn by the offscreen renderer at WIDTH x HEIGHT.
// Set BRICKWAVE_RENDER_SHOTS to a folder to keep the last frame as playfield_WxH.png.
void BM_PlayFieldRender(benchmark::State& state) {
  Engine engine;
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  auto renderer = std::make_unique<OffscreenRenderer>(width, height);
  OffscreenRenderer& offscreen = *renderer;
  engine.setRenderer(std::move(renderer));
  FullFieldScenario field;
  if (!openAndSettle(state, engine, field)) return;
  timeFrames(state, engine, field);
  reportField(state, field);
  if (const char* dir = std::getenv("BRICKWAVE_RENDER_SHOTS")) {
    offscreen.saveScreenshot(std::string(dir) + "/playfield_" + std::to_string(width) + "x" +
                             std::to_string(height) + ".png");
  }
}

// The painting part alone: the settled field's last frame painted again and again by
// THREADS threads.
void BM_PlayFieldPaint(benchmark::State& state) {
  Engine engine;
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  auto renderer = std::make_unique<OffscreenRenderer>(width, height);
  OffscreenRenderer& offscreen = *renderer;
  engine.setRenderer(std::move(renderer));
  FullFieldScenario field;
  if (!openAndSettle(state, engine, field)) return;
  const DrawList list = offscreen.lastDrawList();
  SoftwareRasterizer raster(width, height, static_cast<int>(state.range(2)));
  for (auto _ : state) {
    raster.paint(list, Color::black());
    benchmark::DoNotOptimize(raster.pixels());
  }
  state.counters["commands"] = static_cast<double>(list.commands().size());
}

void fieldSizes(benchmark::internal::Benchmark* b) {
  b->Args({10, 80})->Args({100, 400})->Args({1000, 800});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PlayFieldFrame)->Apply(fieldSizes);
BENCHMARK(BM_FrameAgainstBareStep)->Apply(fieldSizes);
BENCHMARK(BM_PlayFieldFrameWithDropsAndGuns)->Args({100, 400})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2dStepWithDropsAndGuns)->Args({100, 400})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFieldPhysicsStep)->Apply(fieldSizes);
BENCHMARK(BM_BareBox2dStep)->Apply(fieldSizes);
BENCHMARK(BM_PlayFieldRender)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFieldPaint)
    ->Args({540, 960, 1})
    ->Args({720, 1280, 1})
    ->Args({720, 1280, 4})
    ->Unit(benchmark::kMillisecond);

}  // namespace
