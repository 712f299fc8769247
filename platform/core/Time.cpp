/*
 * Advances game time by the scaled frame length and unscaled time by the real one, or resets both.
 */
#include "platform/core/Time.h"

void Time::beginFrame(float realSeconds) {
  s_unscaledDelta = realSeconds;
  s_delta = realSeconds * s_timeScale;
  s_unscaledTime += realSeconds;
  s_time += static_cast<double>(s_delta);
  ++s_frame;
}

void Time::reset() {
  s_time = s_unscaledTime = 0;
  s_delta = s_unscaledDelta = 0;
  s_timeScale = 1;
  s_frame = 0;
  s_targetFrameRate = 60;
}
