#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "bench/BareBox2dField.h"
#include "bench/BenchFailures.h"
#include "bench/CallgrindRegions.h"
#include "bench/DropsAndGuns.h"
#include "bench/FieldRun.h"
#include "play/control/GameMonitor.h"

namespace {

// Game frames between pair counts, and the bare steps that make the same game time.
constexpr int kFrameBatch = 12;
constexpr int kStepBatch = 10;
constexpr int kSideBySideFrames = 240;
constexpr double kPairTolerance = 0.15;

std::string sizeText(int balls, int blocks) {
  return std::to_string(balls) + " balls, " + std::to_string(blocks) + " blocks";
}

// Ball-block pairs counted now and then, averaged.
struct PairCount {
  double sum = 0;
  long samples = 0;
  void add(int pairs) {
    sum += pairs;
    ++samples;
  }
  [[nodiscard]] double mean() const {
    return samples == 0 ? 0 : sum / static_cast<double>(samples);
  }
};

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

// The copy must stand where the game stands: as many balls pressing on the blocks.
std::string pairsFault(const PairCount& game, const PairCount& bare) {
  const double g = game.mean(), b = bare.mean();
  if (std::fabs(b - g) <= kPairTolerance * g) return {};
  return "the bare world has " + std::to_string(b) + " ball-block contact pairs, the game " +
         std::to_string(g);
}

// A settled field (FieldRun: BALLS, BLOCKS, VARIANT) copied into a bare world on a frame
// that ends with the field at its balls, then both played side by side for kSideBySideFrames,
// the bare world stepped as often as the game, their ball-block pairs counted after every
// frame. bare is null (and the benchmark failed) when either does not play or the pairs
// differ by more than kPairTolerance: the copy is not in the game's state.
struct FieldAndBareCopy {
  explicit FieldAndBareCopy(benchmark::State& state) : run(state) {
    if (!run.ok() || !BenchFailures::check(state, waitForFullField())) return;
    GameMonitor& gm = run.monitor();
    auto copy = std::make_unique<BareBox2dField>(
        gm, BareBox2dField::Refills{run.field().ballStart().xy(), DropsAndGuns::kDropTop});
    const long start = run.pace().steps();
    for (int i = 0; i < kSideBySideFrames; ++i) {
      run.engine().frame(FieldRun::kFrameSeconds);
      run.service();
      for (long s = copy->steps(); s < run.pace().steps() - start; ++s) copy->step();
      gamePairs.add(BareBox2dField::ballBlockPairs(gm));
      barePairs.add(copy->ballBlockPairs());
    }
    run.restartCounts();
    if (BenchFailures::check(state, bareFault(*copy, run.balls(), run.blocks())) &&
        BenchFailures::check(state, pairsFault(gamePairs, barePairs)))
      bare = std::move(copy);
  }

  // A ball may just have been lost, or a pad bounce have added one.
  std::string waitForFullField() {
    GameMonitor& gm = run.monitor();
    for (int i = 0; i < kSideBySideFrames && static_cast<int>(gm.listBall().size()) != run.balls();
         ++i) {
      run.engine().frame(FieldRun::kFrameSeconds);
      run.service();
    }
    if (static_cast<int>(gm.listBall().size()) == run.balls()) return {};
    return "the field holds " + std::to_string(gm.listBall().size()) + " balls, not " +
           std::to_string(run.balls());
  }

  FieldRun run;
  PairCount gamePairs, barePairs;
  std::unique_ptr<BareBox2dField> bare;
};

void reportBare(benchmark::State& state, const BareBox2dField& bare, long contactsBefore) {
  state.counters["balls"] = bare.balls();
  state.counters["blocks"] = bare.blocks();
  state.counters["moving"] = bare.movingBalls();
  state.counters["dropItems"] = bare.dropItems();
  state.counters["bullets"] = bare.bullets();
  state.counters["contacts/step"] = static_cast<double>(bare.ballBlockContacts() - contactsBefore) /
                                    static_cast<double>(state.iterations());
}

// The same bodies straight in Box2D, copied from the settled game field: the baseline for
// BM_PlayFieldPhysicsStep and BM_PlayFieldFrame.
void BM_BareBox2dStep(benchmark::State& state) {
  FieldAndBareCopy both(state);
  if (!both.bare) return;
  state.SetLabel(FieldRun::label(static_cast<FieldRun::Variant>(state.range(2))));
  BareBox2dField& bare = *both.bare;
  const long before = bare.ballBlockContacts();
  PairCount barePairs = both.barePairs;
  for (auto _ : state) {
    CallgrindRegions::begin();
    bare.step();
    CallgrindRegions::end();
    barePairs.add(bare.ballBlockPairs());
  }
  if (!BenchFailures::check(state, bareFault(bare, both.run.balls(), both.run.blocks()))) return;
  // The game stood still meanwhile: its pairs are those of the side-by-side frames.
  if (!BenchFailures::check(state, pairsFault(both.gamePairs, barePairs))) return;
  reportBare(state, bare, before);
  state.counters["pairs"] = both.gamePairs.mean();
  state.counters["barePairs"] = barePairs.mean();
}

// Game frames and bare steps of the same field in alternating batches of one run, each clocked
// on its own, so a disturbance of the host slows both alike and the ratio holds where the
// separate rows swing. A batch of 12 frames plays 10 fixed steps, as many as the bare batch.
// ratio compares a frame with a bare step; ratioSameTime the cost of a simulated second.
// The work between frames happens off the clock.
void BM_FrameAgainstBareStep(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  FieldAndBareCopy both(state);
  if (!both.bare) return;
  state.SetLabel(FieldRun::label(static_cast<FieldRun::Variant>(state.range(2))));
  BareBox2dField& bare = *both.bare;
  FieldRun& run = both.run;
  const long before = bare.ballBlockContacts();
  PairCount gamePairs = both.gamePairs, barePairs = both.barePairs;
  std::chrono::duration<double, std::micro> frames{0}, steps{0};
  for (auto _ : state) {
    for (int i = 0; i < kFrameBatch; ++i) {
      const Clock::time_point start = Clock::now();
      run.frame();
      frames += Clock::now() - start;
      if (run.needsService()) run.service();
    }
    gamePairs.add(BareBox2dField::ballBlockPairs(run.monitor()));
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kStepBatch; ++i) bare.step();
    steps += Clock::now() - start;
    barePairs.add(bare.ballBlockPairs());
  }
  if (!BenchFailures::check(state, bareFault(bare, run.balls(), run.blocks()))) return;
  if (!BenchFailures::check(state, pairsFault(gamePairs, barePairs))) return;
  run.report(state);
  const double n = static_cast<double>(state.iterations());
  const double frame = frames.count() / (n * kFrameBatch);
  const double step = steps.count() / (n * kStepBatch);
  const double gameSteps = static_cast<double>(run.pace().steps());
  state.counters["frame_us"] = frame;
  state.counters["bareStep_us"] = step;
  state.counters["ratio"] = frame / step;
  state.counters["ratioSameTime"] = (frames.count() / gameSteps) / step;
  state.counters["pairs"] = gamePairs.mean();
  state.counters["barePairs"] = barePairs.mean();
  state.counters["bareRefills/step"] =
      static_cast<double>(bare.refills()) / static_cast<double>(bare.steps());
  state.counters["contacts/step"] =
      static_cast<double>(bare.ballBlockContacts() - before) / (n * kStepBatch);
}

BENCHMARK(BM_FrameAgainstBareStep)->Apply(FieldRun::fields);
BENCHMARK(BM_BareBox2dStep)->Apply(FieldRun::fields);

}  // namespace
