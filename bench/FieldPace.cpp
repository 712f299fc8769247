/*
 * Measures pace as differences: the constructor notes the scene's step count and the monitor's
 * special-skill count, and afterFrame() adds up game and real time. The ratios and the verdict are
 * worked out from these on demand, so afterFrame() must follow each counted frame while Time still
 * holds that frame's deltas.
 */
#include "bench/FieldPace.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/StepCounter.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "play/control/GameMonitor.h"
#include "play/field/PadBehavior.h"
#include "play/field/UpgradeEffects.h"

namespace {
// A frame count of n may hold one step more or less than n * 5/6 at either end.
constexpr double kStepTolerance = 0.02;
constexpr double kScaleTolerance = 1e-4;
}  // namespace

FieldPace::FieldPace(GameMonitor& gm)
    : m_gm(gm),
      m_counter(gm.scene().system<StepCounter>()),
      m_startSteps(m_counter.steps()),
      m_startSpecials(gm.specialSkillCount()) {}

void FieldPace::afterFrame() {
  ++m_frames;
  m_gameSeconds += Time::deltaTime();
  m_realSeconds += Time::unscaledDeltaTime();
}

bool FieldPace::energyRising() const {
  return m_gm.pad() && 2 * m_gm.pad()->getEnergy() >= UpgradeEffects::energyFull();
}

void FieldPace::emptyEnergy() {
  if (m_gm.pad()) m_gm.pad()->setEnergy(0);
}

long FieldPace::steps() const {
  return m_counter.steps() - m_startSteps;
}

double FieldPace::stepsPerFrame() const {
  return m_frames == 0 ? 0 : static_cast<double>(steps()) / static_cast<double>(m_frames);
}

void FieldPace::report(benchmark::State& state) const {
  state.counters["timeScale"] = m_realSeconds > 0 ? m_gameSeconds / m_realSeconds : 0;
  state.counters["stepsPerFrame"] = stepsPerFrame();
}

std::string FieldPace::fault() const {
  if (m_frames == 0) return {};
  // Tested before the time scale, so a slowdown brought on by a special skill is reported by its
  // cause.
  if (m_gm.specialSkillCount() != m_startSpecials) {
    return std::to_string(m_gm.specialSkillCount() - m_startSpecials) +
           " special skills fired in the timed frames";
  }
  const double scale = m_gameSeconds / m_realSeconds;
  if (std::fabs(scale - 1) > kScaleTolerance)
    return "game time ran at " + std::to_string(scale) + " of real time";
  // One step at the edge of the run weighs 1/n: 60 frames give a slack of 0.02 + 0.017 = 0.037, so
  // 0.797 to 0.870 steps per frame pass.
  const double slack = kStepTolerance + 1.0 / static_cast<double>(m_frames);
  if (std::fabs(stepsPerFrame() - kStepsPerFrame) > slack)
    return std::to_string(stepsPerFrame()) + " fixed steps per frame, not 0.83";
  return {};
}
