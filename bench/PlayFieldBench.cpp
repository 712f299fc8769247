#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BareBox2dField.h"
#include "bench/BenchFailures.h"
#include "bench/CallgrindRegions.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/OffscreenRenderer.h"
#include "play/GameMonitor.h"
#include "play/LevelConfigBehavior.h"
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
  state.counters["balls"] = static_cast<double>(gm.listBall.size());
  state.counters["blocks"] = static_cast<double>(gm.listObstacle.size());
  state.counters["moving"] = field.movingBalls();
  state.counters["hpTaken"] = field.hitPointsTaken();
}

// Frames with the field topped up outside the timing, so every timed frame has the
// field's balls in flight.
void timeFrames(benchmark::State& state, Engine& engine, FullFieldScenario& field) {
  for (auto _ : state) {
    CallgrindRegions::begin();
    engine.frame(kFrameSeconds);
    CallgrindRegions::end();
    state.PauseTiming();
    field.topUpBalls();
    state.ResumeTiming();
  }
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

// The same bodies straight in Box2D, copied from the settled game field: the baseline for
// BM_PlayFieldPhysicsStep.
void BM_BareBox2dStep(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0)), blocks = static_cast<int>(state.range(1));
  Engine engine;
  FullFieldScenario field(balls, blocks);
  if (!openAndSettle(state, engine, field)) return;
  BareBox2dField bare(field.monitor(), field.monitor().currentLevelConfig->balSpeed);
  for (int i = 0; i < kSettleSteps; ++i) bare.step();
  if (!BenchFailures::check(state, bareFault(bare, balls, blocks))) return;
  const long before = bare.ballBlockContacts();
  for (auto _ : state) {
    CallgrindRegions::begin();
    bare.step();
    CallgrindRegions::end();
  }
  if (!BenchFailures::check(state, bareFault(bare, balls, blocks))) return;
  state.counters["balls"] = bare.balls();
  state.counters["blocks"] = bare.blocks();
  state.counters["moving"] = bare.movingBalls();
  state.counters["contacts/step"] =
      benchmark::Counter(static_cast<double>(bare.ballBlockContacts() - before) /
                         static_cast<double>(state.iterations()));
}

// One whole frame of the default field drawn by the offscreen renderer at WIDTH x HEIGHT.
void BM_PlayFieldRender(benchmark::State& state) {
  Engine engine;
  engine.setRenderer(std::make_unique<OffscreenRenderer>(static_cast<int>(state.range(0)),
                                                         static_cast<int>(state.range(1))));
  FullFieldScenario field;
  if (!openAndSettle(state, engine, field)) return;
  timeFrames(state, engine, field);
  reportField(state, field);
}

void fieldSizes(benchmark::internal::Benchmark* b) {
  b->Args({10, 80})->Args({100, 400})->Args({1000, 800});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PlayFieldFrame)->Apply(fieldSizes);
BENCHMARK(BM_PlayFieldPhysicsStep)->Apply(fieldSizes);
BENCHMARK(BM_BareBox2dStep)->Apply(fieldSizes);
BENCHMARK(BM_PlayFieldRender)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);

}  // namespace
