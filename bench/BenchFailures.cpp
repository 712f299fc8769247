/*
 * Remembers failures in s_any for the exit status, prints the reason and skips the benchmark; an
 * empty reason means success.
 */
#include "bench/BenchFailures.h"

#include <benchmark/benchmark.h>

#include <cstdio>

void BenchFailures::fail(benchmark::State& state, const std::string& why) {
  s_any = true;
  std::fprintf(stderr, "benchmark failed: %s\n", why.c_str());
  state.SkipWithError(why.c_str());
}

bool BenchFailures::check(benchmark::State& state, const std::string& why) {
  if (why.empty()) return true;
  fail(state, why);
  return false;
}
