#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/SynthSound.h"

// Every synthesised sound rendered once on a worker thread, so the scene that first plays them
// (the game scene, at the first level start) does not synthesise them inside a frame. The
// samples are exactly Synth::render's. Main thread only; the worker touches nothing else.
class PreparedSounds {
 public:
  // Starts the worker (the music first: it is by far the longest); later calls do nothing.
  static void start();
  // The sound's samples: the worker's, waited for if it has not got there yet, or rendered
  // here when start() was never called or the sound was taken before.
  [[nodiscard]] static std::vector<int16_t> take(SynthSound sound);
};
