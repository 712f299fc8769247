#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "app/ReplayCheck.h"
#include "app/ReplayRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SystemClock.h"
#include "record/ReplayFile.h"
#include "record/UserLocalData.h"
#include "scenes/FullFieldScenario.h"

// What recording costs a frame. The engine runs an empty scene, so a frame is little more than
// the frame loop; the pointer moves twice a frame and the frame's length changes every frame,
// as a person's window does, so the recorder has a frame length and two pointer events to tape.
// The difference between the two is the recorder's share: its event pump and its after-frame
// step, a checkpoint every 60th frame included (an empty field's).
namespace {

const SystemClock kClock;

void personFrames(benchmark::State& state, Engine& engine, ReplayRecorder* recorder) {
  uint32_t n = 0;
  for (auto _ : state) {
    ++n;
    Input::injectMove({static_cast<float>(n % 540), 300});
    Input::injectMove({static_cast<float>((n + 7) % 540), 301});
    engine.frame(1.0f / 60.0f + static_cast<float>(n % 5) * 1e-4f);
    if (recorder) recorder->frameDone(engine);
  }
}

void BM_FrameOfAnEmptyScene(benchmark::State& state) {
  Engine engine;
  engine.registerScene("Empty", [](Scene&) {});
  engine.openScene("Empty");
  personFrames(state, engine, nullptr);
}
BENCHMARK(BM_FrameOfAnEmptyScene);

void BM_FrameOfAnEmptySceneRecorded(benchmark::State& state) {
  Engine engine;
  engine.registerScene("Empty", [](Scene&) {});
  engine.openScene("Empty");
  // A tape that never grows in the run: the reserve is a long session's.
  ReplayRecorder recorder(ReplayFile{});
  recorder.install(engine, {}, kClock);
  personFrames(state, engine, &recorder);
}
// A million frames (four and a half hours at 60 per second) keep the tape to some 20 MiB.
BENCHMARK(BM_FrameOfAnEmptySceneRecorded)->Iterations(1000000);

// The checkpoint of a full field (100 balls, 400 blocks), taken after every 60th frame.
void BM_CheckpointOfAFullField(benchmark::State& state) {
  UserLocalData::setInstance(UserLocalData());
  Engine engine;
  FullFieldScenario field;
  field.open(engine);
  for (int i = 0; i < 60; ++i) {
    engine.frame(1.0f / 60.0f);
    field.topUpBalls();
  }
  for (auto _ : state) benchmark::DoNotOptimize(ReplayCheck::take(engine));
}
BENCHMARK(BM_CheckpointOfAFullField);

}  // namespace
