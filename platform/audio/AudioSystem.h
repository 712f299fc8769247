#pragma once
#include <memory>

#include "platform/audio/AudioDevice.h"

// The installed sound back end. Until the app opens one, the silent null device
// plays, so sources work the same in tests, headless runs and the game.
// Main thread only.
class AudioSystem {
 public:
  // Headless: the null device. Otherwise SDL2_mixer; when no device opens, logs
  // why and falls back to the null device. Either way the synthesised sounds start
  // rendering in the background (PreparedSounds).
  static void open(bool headless);
  // Replaces the device (the old one's voices end) and applies the listener's
  // master volume and pause to the new one.
  static void install(std::unique_ptr<AudioDevice> device);
  [[nodiscard]] static AudioDevice& device();
  // Closes the device and goes back to the null device.
  static void close();
};
