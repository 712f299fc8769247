#pragma once

struct MonitorWiring;

// The special skill's slow motion: game time at a tenth while the overlay plays on real time,
// then full speed again. The scene's overlay animation decides when it ends (its events call
// endSpecialSkill and restartTime). Holds the controller's wiring for the overlay and the skill
// indicator.
class SlowMotion {
 public:
  static constexpr float kSlowMotionScale = 0.1f;

  explicit SlowMotion(const MonitorWiring& wiring);

  // The overlay on real time, the skill indicator reset, game time at a tenth.
  void startSpecialSkill();
  // Full speed, then the overlay hides.
  void endSpecialSkill();
  static void restartTime();

 private:
  const MonitorWiring& m_wiring;
};
