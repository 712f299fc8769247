#pragma once
#include <string_view>

#include "platform/math/Vector.h"

class BlockField;
struct MonitorWiring;

// The waves that throw the grid back up: the full energy bar's special skill and the
// push-back pick-up. Owns where the last wave showed and how many special skills fired.
// Holds the controller's wiring for the pad, the effects and the scene's listeners.
class GridThrowBack {
 public:
  static constexpr float kSpecialSkillSpeed = -8;
  static constexpr float kPushBackSpeed = -3;
  // The pooled effect state a wave plays at the pad.
  static constexpr std::string_view kWaveEffectState = "wave";

  GridThrowBack(const MonitorWiring& wiring, BlockField& blocks);

  // The full energy bar: counted, the scene's listeners told, then the wave at -8.
  void specialSkill();
  // The push-back pick-up: the wave at -3.
  void pushBackItem();

  // Where the last wave's effects were placed: at the pad, z -2.
  [[nodiscard]] Vec3 specialSkillEffectPos() const { return m_effectPos; }
  // Special skills fired since the scene opened.
  [[nodiscard]] int specialSkillCount() const { return m_count; }

 private:
  // Sound, the wave effects at the pad, then every block takes blockSpeed.
  void wave(float blockSpeed);

  const MonitorWiring& m_wiring;
  BlockField& m_blocks;
  Vec3 m_effectPos;
  int m_count = 0;
};
