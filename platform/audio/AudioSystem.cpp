#include "platform/audio/AudioSystem.h"

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerDevice.h"
#include "platform/audio/AudioNullDevice.h"
#include "platform/audio/PreparedSounds.h"
#include "platform/core/Log.h"

namespace {
// A function-local static is built on first call, whatever the order of static initialisation
// elsewhere.
std::unique_ptr<AudioDevice>& installed() {
  static std::unique_ptr<AudioDevice> device;
  return device;
}
}  // namespace

void AudioSystem::open(bool headless) {
  // The sounds are made while the first scenes play, not when a scene first needs them.
  PreparedSounds::start();
  if (headless) {
    install(std::make_unique<AudioNullDevice>());
    return;
  }
  std::string error;
  std::unique_ptr<AudioDevice> mixer = AudioMixerDevice::open(&error);
  if (!mixer) {
    Log::info("No audio device ({}); playing silently", error);
    install(std::make_unique<AudioNullDevice>());
    return;
  }
  install(std::move(mixer));
}

// The device must not be null, as it is used right after being stored.
void AudioSystem::install(std::unique_ptr<AudioDevice> device) {
  // The old device closes first: at most one SDL mixer is open at a time.
  installed().reset();
  installed() = std::move(device);
  installed()->setMasterVolume(AudioListener::volume());
  installed()->setPaused(AudioListener::pause());
}

AudioDevice& AudioSystem::device() {
  if (!installed()) install(std::make_unique<AudioNullDevice>());
  return *installed();
}

void AudioSystem::close() {
  install(std::make_unique<AudioNullDevice>());
}
