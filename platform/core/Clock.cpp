/*
 * Reads the time through a pointer that is never null, since install(nullptr) selects the system
 * clock.
 */
#include "platform/core/Clock.h"

#include "platform/core/SystemClock.h"

namespace {
const SystemClock kSystemClock;
const Clock* g_installed = &kSystemClock;
}  // namespace

int64_t Clock::now() {
  return g_installed->nowTicks();
}

void Clock::install(const Clock* c) {
  g_installed = c ? c : &kSystemClock;
}
