#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "scenes/FullFieldScenario.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// One whole frame of the game scene at a full field: sweeps, ball and block steps,
// physics and contacts, visibility, with the null renderer. Balls lost during a frame
// are replaced outside the timing, so every timed frame has 100 balls in flight.
void BM_PlayFieldFrame(benchmark::State& state) {
  Engine engine;
  FullFieldScenario::open(engine);
  GameMonitor& gm = *GameUtils::getGameMonitorInScene();
  for (int i = 0; i < 120; ++i) engine.frame(kFrameSeconds);  // let the field settle
  for (auto _ : state) {
    engine.frame(kFrameSeconds);
    state.PauseTiming();
    FullFieldScenario::topUpBalls(gm);
    state.ResumeTiming();
  }
  state.counters["balls"] = static_cast<double>(gm.listBall.size());
  state.counters["blocks"] = static_cast<double>(gm.listObstacle.size());
}
BENCHMARK(BM_PlayFieldFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly();

// The physics part alone: one fixed step of the same field (transform sync, Box2D step,
// contact dispatch to the balls). Every 30 steps a whole frame runs outside the timing,
// so lost balls are replaced and new ones launched as in play.
void BM_PlayFieldPhysicsStep(benchmark::State& state) {
  Engine engine;
  FullFieldScenario::open(engine);
  GameMonitor& gm = *GameUtils::getGameMonitorInScene();
  auto refill = [&] {
    FullFieldScenario::topUpBalls(gm);
    for (int i = 0; i < 6; ++i) engine.frame(kFrameSeconds);  // sweeps launch the new balls
  };
  refill();
  Scene& scene = engine.scene();
  int steps = 0;
  for (auto _ : state) {
    scene.runFixedStep(0.02f);
    if (++steps % 30 == 0) {
      state.PauseTiming();
      refill();
      state.ResumeTiming();
    }
  }
  state.counters["balls"] = static_cast<double>(gm.listBall.size());
}
BENCHMARK(BM_PlayFieldPhysicsStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly();

}  // namespace
