#pragma once

// The master listener: one volume for every sound (0..1, clamped) and a pause
// that holds every playing sound where it is. Both survive a change of device.
// Main thread only.
class AudioListener {
 public:
  [[nodiscard]] static float volume() { return s_volume; }
  static void setVolume(float volume);
  [[nodiscard]] static bool pause() { return s_pause; }
  static void setPause(bool pause);

 private:
  static inline float s_volume = 1;
  static inline bool s_pause = false;
};
