#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "bench/DropsAndGuns.h"
#include "bench/FieldPace.h"
#include "platform/core/Engine.h"
#include "scenes/FullFieldScenario.h"

namespace benchmark {
class State;
namespace internal {
class Benchmark;
}
}  // namespace benchmark
class GameMonitor;

// The game field of a frame benchmark: a full-field scenario in an engine of its own, played
// until the balls are spread over it, then timed frame by frame. Between frames, off the
// clock, the field is topped up to its balls (and pick-ups) and the energy bar emptied, so
// every timed frame is one of play at full speed with the field full. Heap allocations are
// counted per frame, apart for steady frames (no object made or freed) and busy ones.
class FieldRun {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  // Fresh and Late: the scenario's layouts. DropsAndGuns: the fresh layout with pick-ups
  // falling and both guns firing.
  enum class Variant { Fresh, Late, DropsAndGuns };

  // A renderer given here replaces the null one before the field opens. The benchmark has
  // failed when ok() is false.
  FieldRun(benchmark::State& state, int balls, int blocks, Variant variant,
           std::unique_ptr<Renderer> renderer = nullptr);
  // state.range(0) balls, state.range(1) blocks, variant state.range(2).
  explicit FieldRun(benchmark::State& state);

  [[nodiscard]] static std::string label(Variant variant);
  // The fields every frame benchmark runs: 10/80, 100/400, 1,000/800 and 10/800 fresh, then
  // 100/400 late and with drops and guns.
  static void fields(benchmark::internal::Benchmark* b);

  [[nodiscard]] bool ok() const { return m_ok; }
  // The timed frames count from here: pace, top-ups and allocations start again.
  void restartCounts();
  // The timed part: one Engine::frame, its allocations counted.
  void frame();
  // After each timed frame: whether the work between frames is due (a ball or pick-up was
  // lost, the energy bar rose), and that work, to run with the clock paused.
  [[nodiscard]] bool needsService() const;
  void service();
  // Counters balls, blocks, moving, hpTaken, topUps, timeScale, stepsPerFrame,
  // allocsPerFrame (steady frames), allocsPerBusyFrame and steadyFrames (their share), and
  // with drops and guns dropItems and bullets; fails the benchmark when the field stopped
  // playing or did not run at full speed.
  void report(benchmark::State& state);
  // The first four alone, for a benchmark that times no whole frames.
  void reportField(benchmark::State& state);

  [[nodiscard]] Engine& engine() { return m_engine; }
  [[nodiscard]] const FullFieldScenario& field() const { return m_field; }
  [[nodiscard]] GameMonitor& monitor() const;
  [[nodiscard]] const FieldPace& pace() const { return *m_pace; }
  [[nodiscard]] int balls() const { return m_field.balls(); }
  [[nodiscard]] int blocks() const { return m_blocks; }
  // Allocations per steady frame so far.
  [[nodiscard]] double allocsPerSteadyFrame() const;

 private:
  bool settle(benchmark::State& state);
  [[nodiscard]] std::string fault() const;

  int m_blocks;
  std::unique_ptr<DropsAndGuns> m_extras;  // before the field: the pad reads the guns at start
  Engine m_engine;
  FullFieldScenario m_field;
  std::unique_ptr<FieldPace> m_pace;
  bool m_ok = false;
  double m_topUps = 0;
  double m_dropItems = 0, m_bullets = 0;
  std::uint64_t m_steadyFrames = 0, m_busyFrames = 0;
  std::uint64_t m_steadyAllocs = 0, m_busyAllocs = 0;
};
