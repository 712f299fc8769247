#pragma once
#include <string>

namespace benchmark {
class State;
}
class GameMonitor;
class StepCounter;

// Whether the timed frames of a game field are frames of play at full speed: game time at
// scale 1 and 5/6 of a 0.02 s fixed step per 1/60 s frame. The pad's bounces would fill the
// energy bar, whose special skill runs game time at a tenth for three seconds, so the bar is
// emptied, off the clock, once it is half full; a special skill fired meanwhile fails the
// benchmark.
class FieldPace {
 public:
  static constexpr double kStepsPerFrame = 50.0 / 60.0;

  // Starts counting; gm's scene gains a step counter.
  explicit FieldPace(GameMonitor& gm);

  // After each timed frame: notes its game and real time.
  void afterFrame();
  // Whether the energy bar is half full, and its emptying (off the clock).
  [[nodiscard]] bool energyRising() const;
  void emptyEnergy();
  // Counters timeScale (game seconds per real second) and stepsPerFrame.
  void report(benchmark::State& state) const;
  // Empty while the frames so far ran at full speed; otherwise what is wrong.
  [[nodiscard]] std::string fault() const;

  [[nodiscard]] long steps() const;
  [[nodiscard]] double stepsPerFrame() const;

 private:
  GameMonitor& m_gm;
  const StepCounter& m_counter;
  long m_startSteps;
  int m_startSpecials;
  long m_frames = 0;
  double m_gameSeconds = 0;
  double m_realSeconds = 0;
};
