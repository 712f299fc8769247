/*
 * Times LargeNumber::ToShortString with English separators on two input streams: a shuffled walk
 * over 64 powers of ten, and a growing chain of smaller amounts.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "record/LargeNumber.h"

namespace {

// Amounts as the labels see them: small prices, hit points, hoards and late-game gold.
std::array<double, 64> spreadOfMagnitudes() {
  std::array<double, 64> values{};
  for (size_t i = 0; i < values.size(); ++i) {
    // 5 and 64 share no factor, so i * 5 % 64 hits each exponent from 0 to 63 once. Neighbouring
    // entries lie far apart: i = 12 gives 1.37e60, i = 13 gives 1.37e1.
    values[i] = 1.37 * std::pow(10.0, static_cast<double>(i * 5 % 64));
  }
  return values;
}

void BM_ToShortString(benchmark::State& state) {
  const auto values = spreadOfMagnitudes();
  const LargeNumberSeparators separators = LargeNumberSeparators::english();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LargeNumber::ToShortString(values[i], separators));
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToShortString);

void BM_ToShortStringBelowOneMillion(benchmark::State& state) {
  const LargeNumberSeparators separators = LargeNumberSeparators::english();
  double value = 12.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LargeNumber::ToShortString(value, separators));
    value = value < 900000 ? value * 1.7 : 12.5;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToShortStringBelowOneMillion);

}  // namespace
