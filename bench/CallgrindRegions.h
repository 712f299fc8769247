#pragma once

// Instruction counts of the timed work alone, as a noise-free second figure beside the
// clock: run under `valgrind --tool=callgrind --collect-atstart=no` and each region
// between begin() and end() is collected; at exit the program prints how many regions
// ran, so the total count divides into a count per frame or step. Outside valgrind the
// calls cost a few instructions and nothing is printed.
class CallgrindRegions {
 public:
  static void begin();
  static void end();
  // Prints the region count when running under valgrind.
  static void report();

 private:
  static inline long s_regions = 0;
};
