/*
 * Opens a full field, plays it in with a refill before each frame, then sorts every counted frame
 * into steady or busy by watching the object counters. Construction does the settling; after it a
 * caller checks ok(), runs frame(), and calls service() when needsService() says so. Sums are kept
 * per run and become averages only in the reports, where a fault in the field or its pace fails
 * the benchmark.
 */
#include "bench/FieldRun.h"

#include <benchmark/benchmark.h>

#include "bench/AllocationProbe.h"
#include "bench/BenchFailures.h"
#include "platform/core/Object.h"
#include "play/control/GameMonitor.h"

namespace {
// Two seconds of play: 120 frames of 1/60 s.
constexpr int kSettleFrames = 120;

// Gives 0 for no frames, so a run without busy frames reports 0 and not a division by zero.
double perFrame(double count, std::uint64_t frames) {
  return frames == 0 ? 0 : count / static_cast<double>(frames);
}

FullFieldScenario::Layout layoutOf(FieldRun::Variant v) {
  return v == FieldRun::Variant::Late ? FullFieldScenario::Layout::Late
                                      : FullFieldScenario::Layout::Fresh;
}
}  // namespace

FieldRun::FieldRun(benchmark::State& state, int balls, int blocks, Variant variant,
                   std::unique_ptr<Renderer> renderer)
    : m_blocks(blocks),
      m_extras(variant == Variant::DropsAndGuns ? std::make_unique<DropsAndGuns>() : nullptr),
      m_field(balls, blocks, layoutOf(variant)) {
  if (renderer) m_engine.setRenderer(std::move(renderer));
  m_ok = settle(state);
}

FieldRun::FieldRun(benchmark::State& state)
    : FieldRun(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               static_cast<Variant>(state.range(2))) {}

std::string FieldRun::label(Variant variant) {
  switch (variant) {
    case Variant::Fresh:
      return "fresh grid";
    case Variant::Late:
      return "grid one free row above the pad";
    case Variant::DropsAndGuns:
      return "drops and guns";
  }
  return {};
}

void FieldRun::fields(benchmark::internal::Benchmark* b) {
  const auto fresh = static_cast<int>(Variant::Fresh);
  // The order is balls, blocks, variant, which the constructor reads back as range(0) to range(2);
  // the variant travels as its integer value.
  b->Args({10, 80, fresh})->Args({100, 400, fresh})->Args({1000, 800, fresh});
  b->Args({10, 800, fresh});
  b->Args({100, 400, static_cast<int>(Variant::Late)});
  b->Args({100, 400, static_cast<int>(Variant::DropsAndGuns)});
  b->Unit(benchmark::kMicrosecond);
}

bool FieldRun::settle(benchmark::State& state) {
  m_field.open(m_engine);
  if (!m_field.started()) {
    BenchFailures::fail(state, "the level did not start");
    // m_pace is still null here, so nothing that reads it, such as frame() or needsService(), may
    // be called unless ok() is true.
    return false;
  }
  m_pace = std::make_unique<FieldPace>(m_field.monitor());
  for (int i = 0; i < kSettleFrames; ++i) {
    service();
    // Steps the engine directly and not through frame(), so settling enters neither the allocation
    // nor the pace counts.
    m_engine.frame(kFrameSeconds);
  }
  // Makes up for the last settling frame, so the first counted one starts with the field refilled
  // and the energy at zero.
  service();
  if (!BenchFailures::check(state, fault())) return false;
  restartCounts();
  return true;
}

void FieldRun::restartCounts() {
  // A new FieldPace takes the present step and special-skill counts as its zero, which leaves the
  // settling frames out.
  m_pace = std::make_unique<FieldPace>(m_field.monitor());
  m_topUps = m_dropItems = m_bullets = 0;
  m_steadyFrames = m_busyFrames = m_steadyAllocs = m_busyAllocs = 0;
}

void FieldRun::frame() {
  const std::uint64_t made = Object::createdCount();
  const std::uint32_t live = Object::liveCount();
  const std::uint64_t allocs = AllocationProbe::count();
  m_engine.frame(kFrameSeconds);
  // Read straight after the engine's frame, before the bookkeeping below can add allocations of
  // its own.
  const std::uint64_t used = AllocationProbe::count() - allocs;
  // Both counters are needed: an object made and freed within the frame leaves the live count as
  // it was, and one only freed leaves the created count as it was.
  if (Object::createdCount() == made && Object::liveCount() == live) {
    ++m_steadyFrames;
    m_steadyAllocs += used;
  } else {
    ++m_busyFrames;
    m_busyAllocs += used;
  }
  m_pace->afterFrame();
  m_dropItems += static_cast<double>(monitor().listDropItem().size());
  m_bullets += static_cast<double>(monitor().listBullet().size());
}

GameMonitor& FieldRun::monitor() const {
  return m_field.monitor();
}

bool FieldRun::needsService() const {
  return !m_field.full() || m_pace->energyRising() || (m_extras && !DropsAndGuns::full(monitor()));
}

void FieldRun::service() {
  // Counts refills, not balls: three balls missing at once add 1. It must come before
  // topUpBalls(), which changes what full() sees.
  if (!m_field.full()) ++m_topUps;
  m_field.topUpBalls();
  if (m_extras) DropsAndGuns::topUp(monitor());
  m_pace->emptyEnergy();
}

std::string FieldRun::fault() const {
  std::string f = m_field.fault();
  if (f.empty() && m_extras) f = DropsAndGuns::fault(monitor());
  return f;
}

double FieldRun::allocsPerSteadyFrame() const {
  return perFrame(static_cast<double>(m_steadyAllocs), m_steadyFrames);
}

void FieldRun::reportField(benchmark::State& state) {
  if (!BenchFailures::check(state, fault())) return;
  const GameMonitor& gm = m_field.monitor();
  state.counters["balls"] = static_cast<double>(gm.listBall().size());
  state.counters["blocks"] = static_cast<double>(gm.listObstacle().size());
  state.counters["moving"] = m_field.movingBalls();
  state.counters["hpTaken"] = m_field.hitPointsTaken();
}

void FieldRun::report(benchmark::State& state) {
  if (!BenchFailures::check(state, m_pace->fault())) return;
  reportField(state);
  const std::uint64_t frames = m_steadyFrames + m_busyFrames;
  state.counters["topUps"] = perFrame(m_topUps, frames);
  m_pace->report(state);
  state.counters["allocsPerFrame"] = allocsPerSteadyFrame();
  state.counters["allocsPerBusyFrame"] = perFrame(static_cast<double>(m_busyAllocs), m_busyFrames);
  state.counters["steadyFrames"] = perFrame(static_cast<double>(m_steadyFrames), frames);
  if (!m_extras) return;
  state.counters["dropItems"] = perFrame(m_dropItems, frames);
  state.counters["bullets"] = perFrame(m_bullets, frames);
}
