#pragma once
#include <cstdint>

// The frame clock. Game time runs at the global time scale; unscaled time at real
// speed. Only the engine's frame loop advances it; everything else reads it.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;

  [[nodiscard]] static float time() { return static_cast<float>(s_time); }
  [[nodiscard]] static double timeExact() { return s_time; }
  [[nodiscard]] static float deltaTime() { return s_delta; }
  [[nodiscard]] static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
  [[nodiscard]] static double unscaledTimeExact() { return s_unscaledTime; }
  [[nodiscard]] static float unscaledDeltaTime() { return s_unscaledDelta; }
  [[nodiscard]] static float fixedDeltaTime() { return kFixedDeltaTime; }
  [[nodiscard]] static float timeScale() { return s_timeScale; }
  static void setTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
  [[nodiscard]] static uint64_t frameCount() { return s_frame; }
  [[nodiscard]] static int targetFrameRate() { return s_targetFrameRate; }
  static void setTargetFrameRate(int fps) { s_targetFrameRate = fps; }

  // Frame loop only: start a new frame that lasted realSeconds.
  static void beginFrame(float realSeconds);
  // Back to time zero, scale 1 (a new engine or a test world).
  static void reset();

 private:
  static inline double s_time = 0;
  static inline double s_unscaledTime = 0;
  static inline float s_delta = 0;
  static inline float s_unscaledDelta = 0;
  static inline float s_timeScale = 1;
  static inline uint64_t s_frame = 0;
  static inline int s_targetFrameRate = 60;
};
