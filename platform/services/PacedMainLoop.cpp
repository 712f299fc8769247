/*
 * Runs frames on the calling thread until one returns false, sleeping away what is left of each
 * frame's time.
 */
#include "platform/services/PacedMainLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/Time.h"

void PacedMainLoop::run(Frame frame) {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  for (bool more = true; more;) {
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt = std::min(kMaxFrameSeconds,
                              static_cast<float>(static_cast<double>(now - last) / ticksPerSecond));
    last = now;
    more = frame(dt);
    // Read again after each frame, so a new target counts at once; a rate of 0 or less is taken as
    // 1.
    const double budget = 1.0 / std::max(1, Time::targetFrameRate());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
    // At 60 frames a second with 4 ms spent, 12.67 ms remain and SDL_Delay gets 12.
    if (more && spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000.0));
  }
}
