#include <benchmark/benchmark.h>

#include "bench/BenchFailures.h"
#include "bench/CallgrindRegions.h"

// benchmark_main's loop, plus a failing exit status when any benchmark skipped with an error.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CallgrindRegions::report();
  return BenchFailures::any() ? 1 : 0;
}
