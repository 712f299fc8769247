#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchFailures.h"
#include "bench/CallgrindRegions.h"
#include "bench/FieldRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SoftwareRasterizer.h"

namespace {

// Timed frames; the work between them runs with the clock paused, and only after a frame that
// needs it: a pause and resume cost about 2 us, a tenth of a small field's frame.
void timeFrames(benchmark::State& state, FieldRun& run) {
  for (auto _ : state) {
    CallgrindRegions::begin();
    run.frame();
    CallgrindRegions::end();
    if (!run.needsService()) continue;
    state.PauseTiming();
    run.service();
    state.ResumeTiming();
  }
}

// One whole Engine::frame of the game scene (sweeps, ball and block steps, physics and
// contacts, visibility) with the null renderer, for BALLS, BLOCKS and a FieldRun::Variant.
// A 1/60 s frame holds 5/6 of a 0.02 s fixed step on average.
void BM_PlayFieldFrame(benchmark::State& state) {
  FieldRun run(state);
  if (!run.ok()) return;
  state.SetLabel(FieldRun::label(static_cast<FieldRun::Variant>(state.range(2))));
  timeFrames(state, run);
  run.report(state);
}

// The physics part alone: one fixed step of the same field (transform sync, Box2D step,
// contact dispatch to the balls). After each, a whole frame runs outside the timing, so the
// sweeps launch new balls and drop lost ones as in play and the field stays full.
void BM_PlayFieldPhysicsStep(benchmark::State& state) {
  FieldRun run(state);
  if (!run.ok()) return;
  Scene& scene = run.engine().scene();
  for (auto _ : state) {
    scene.runFixedStep(0.02f);
    state.PauseTiming();
    run.engine().frame(FieldRun::kFrameSeconds);
    run.service();
    state.ResumeTiming();
  }
  run.reportField(state);
}

// One whole frame of the default field drawn by the offscreen renderer at WIDTH x HEIGHT.
// Set BRICKWAVE_RENDER_SHOTS to a folder to keep the last frame as playfield_WxH.png.
void BM_PlayFieldRender(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  auto renderer = std::make_unique<OffscreenRenderer>(width, height);
  OffscreenRenderer& offscreen = *renderer;
  FieldRun run(state, FullFieldScenario::kDefaultBalls, FullFieldScenario::kDefaultBlocks,
               FieldRun::Variant::Fresh, std::move(renderer));
  if (!run.ok()) return;
  timeFrames(state, run);
  run.report(state);
  if (const char* dir = std::getenv("BRICKWAVE_RENDER_SHOTS")) {
    offscreen.saveScreenshot(std::string(dir) + "/playfield_" + std::to_string(width) + "x" +
                             std::to_string(height) + ".png");
  }
}

// The painting part alone: the settled field's last frame painted again and again by
// THREADS threads.
void BM_PlayFieldPaint(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  auto renderer = std::make_unique<OffscreenRenderer>(width, height);
  OffscreenRenderer& offscreen = *renderer;
  FieldRun run(state, FullFieldScenario::kDefaultBalls, FullFieldScenario::kDefaultBlocks,
               FieldRun::Variant::Fresh, std::move(renderer));
  if (!run.ok()) return;
  const DrawList list = offscreen.lastDrawList();
  SoftwareRasterizer raster(width, height, static_cast<int>(state.range(2)));
  for (auto _ : state) {
    raster.paint(list, Color::black());
    benchmark::DoNotOptimize(raster.pixels());
  }
  state.counters["commands"] = static_cast<double>(list.commands().size());
}

BENCHMARK(BM_PlayFieldFrame)->Apply(FieldRun::fields);
BENCHMARK(BM_PlayFieldPhysicsStep)->Apply(FieldRun::fields);
BENCHMARK(BM_PlayFieldRender)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFieldPaint)
    ->Args({540, 960, 1})
    ->Args({720, 1280, 1})
    ->Args({720, 1280, 4})
    ->Unit(benchmark::kMillisecond);

}  // namespace
