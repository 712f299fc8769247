#pragma once
#include <cstddef>

// The play field's measures in world units, for the controller, the scene builders and the
// autoplay bot alike.
struct FieldGeometry {
  // The pad rides at this height while it follows the pointer and at every level start.
  static constexpr float kPadY = -0.1f;
  // How far the pad follows the pointer; the range is not symmetric.
  static constexpr float kPadLeftmostX = -1.692f;
  static constexpr float kPadRightmostX = 1.682f;
  // The inner faces of the side walls stand at -kWallX and kWallX, the ceiling's at kCeilingY.
  static constexpr float kWallX = 1.9f;
  static constexpr float kCeilingY = 6.9f;
  // Bullets end on the land collider at this height.
  static constexpr float kLandY = -1.6f;
  static constexpr float kBallRadius = 0.08f;
  // At most this many balls are live at once; more are not created.
  static constexpr size_t kMaxBalls = 100;
};
