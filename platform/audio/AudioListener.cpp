/*
 * Keeps the master volume and pause and passes each change to the current device. NaN is turned
 * into 0 because clamp would let it through.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"

void AudioListener::setVolume(float volume) {
  s_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  AudioSystem::device().setMasterVolume(s_volume);
}

void AudioListener::setPause(bool pause) {
  s_pause = pause;
  AudioSystem::device().setPaused(pause);
}
