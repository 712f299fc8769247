#pragma once
#include <cstddef>

#include "platform/math/Vector.h"

// The play field's measures in world units, for the controller, the scene builders and the
// autoplay bot alike.
struct FieldGeometry {
  // The pad rides at this height while it follows the pointer and at every level start.
  static constexpr float kPadY = -0.1f;
  // How far the pad follows the pointer; the range is not symmetric.
  static constexpr float kPadLeftmostX = -1.692f;
  static constexpr float kPadRightmostX = 1.682f;
  // The pad is drawn kPadScale world units per unit of its own; the PadSize skill widens it,
  // never heightens it, so its half height stays kPadHalfHeight.
  static constexpr float kPadScale = 0.2f;
  static constexpr float kPadHalfHeight = 0.05f;
  // The inner faces of the side walls stand at -kWallX and kWallX, the ceiling's at kCeilingY.
  static constexpr float kWallX = 1.9f;
  static constexpr float kCeilingY = 6.9f;
  // Bullets end on the land collider at this height.
  static constexpr float kLandY = -1.6f;
  static constexpr float kBallRadius = 0.08f;
  // A ball's centre turns at -kBallTurnX and kBallTurnX: the walls less the ball radius, as
  // the decimal 1.82 (the float subtraction lands one step below it).
  static constexpr float kBallTurnX = 1.82f;
  static_assert(kBallTurnX > kWallX - kBallRadius && kBallTurnX - (kWallX - kBallRadius) < 1e-6f);
  // At most this many balls are live at once; more are not created.
  static constexpr size_t kMaxBalls = 100;
  // Where the camera stands at every level start and restart.
  static constexpr Vec3 kCameraPos{0, -1.03f, -7.03f};
};
