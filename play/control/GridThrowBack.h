#pragma once
#include <string_view>

class BlockField;
class GameMonitor;
struct MonitorWiring;

// The waves that throw the grid back up, the slow motion of the special skill, the two
// camera shakes and the link to the sibling app. Holds a back reference to the controller,
// which owns it, for the pad, the effects, the overlay, the shaker and the settings.
class GridThrowBack {
 public:
  static constexpr float kSpecialSkillSpeed = -8;
  static constexpr float kPushBackSpeed = -3;
  static constexpr float kSlowMotionScale = 0.1f;
  // The pooled effect state a wave plays at the pad.
  static constexpr std::string_view kWaveEffectState = "wave";

  GridThrowBack(GameMonitor& gm, const MonitorWiring& wiring, BlockField& blocks);

  // The full energy bar: counted, the scene's listeners told, then the wave at -8.
  void specialSkill();
  // The push-back pick-up: the wave at -3.
  void pushBackItem();

  // The overlay on real time and game time at a tenth; then back to full speed.
  void startSpecialSkill();
  void endSpecialSkill();
  static void restartTime();

  // The strong shake of a block's death (0.4 to 0.8) and the light one of a sliding
  // block (0.1 to 0.3), both with zoom, on the controller's camera.
  void shake();
  void moveShake();

  // Opens the sibling app's store page, the controller's crossLink setting, through the
  // platform's link opener; anything but an https: link is refused with a log line.
  void showCross();

 private:
  // Sound, the wave effects at the pad (z -2), then every block takes blockSpeed.
  void wave(float blockSpeed);
  void shakeWithin(float low, float high);

  GameMonitor& m_gm;
  const MonitorWiring& m_wiring;
  BlockField& m_blocks;
};
