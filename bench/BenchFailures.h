#pragma once
#include <string>

namespace benchmark {
class State;
}

// A benchmark whose set-up does not do the work it claims skips with an error, and the
// program then exits non-zero, so a broken measure cannot pass as a fast one.
class BenchFailures {
 public:
  static void fail(benchmark::State& state, const std::string& why);
  // Fails the benchmark when why is not empty; returns whether it was.
  static bool check(benchmark::State& state, const std::string& why);
  [[nodiscard]] static bool any() { return s_any; }

 private:
  static inline bool s_any = false;
};
