/*
 * Marks and counts measured regions. begin() and end() issue the same collection toggle, so they
 * must alternate strictly; an unpaired call would invert what is collected.
 */
#include "bench/CallgrindRegions.h"

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BRICKWAVE_HAS_CALLGRIND 1
#endif

void CallgrindRegions::begin() {
#ifdef BRICKWAVE_HAS_CALLGRIND
  CALLGRIND_TOGGLE_COLLECT;
#endif
}

void CallgrindRegions::end() {
#ifdef BRICKWAVE_HAS_CALLGRIND
  CALLGRIND_TOGGLE_COLLECT;
#endif
  ++s_regions;
}

void CallgrindRegions::report() {
#ifdef BRICKWAVE_HAS_CALLGRIND
  if (RUNNING_ON_VALGRIND) std::fprintf(stderr, "callgrind regions: %ld\n", s_regions);
#endif
}
