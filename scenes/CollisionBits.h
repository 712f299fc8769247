#pragma once
#include <cstdint>

// Collision categories of the game scene. Walls, blocks and the land share the default;
// pick-ups meet only the pad, and bullets only the default category, so neither pays for
// contacts with the balls it crosses.
struct CollisionBits {
  static constexpr uint16_t kDefault = 0x0001;
  static constexpr uint16_t kPad = 0x0002;
  static constexpr uint16_t kDropItem = 0x0004;
  static constexpr uint16_t kBullet = 0x0008;
  static constexpr uint16_t kBall = 0x0010;
};
