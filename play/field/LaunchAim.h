#pragma once
#include <vector>

#include "platform/math/Vector.h"

// Where the balls go at the launch: up and towards the middle of the field, the more so the
// further the pad stands from it, so a player aims by dragging the pad. Never steeper than
// kLeastSideways (straight up would bounce between pad and blocks for ever, and the balls
// keep at least that much sideways speed anyway). Several balls fan out around the aim.
class LaunchAim {
 public:
  static constexpr float kTilt = 0.5f;             // sideways per unit of pad offset
  static constexpr float kLeastSideways = 0.3f;    // of the upward part
  static constexpr float kFanDegrees = 5;          // between neighbouring balls
  static constexpr float kRestingBallRise = 0.3f;  // above the pad, while the balls wait

  // Where the balls wait for the launch, above a pad at padPosition.
  [[nodiscard]] static Vec3 restingBallPosition(Vec3 padPosition);

  // Unit direction for a pad at x.
  [[nodiscard]] static Vec2 direction(float padX);
  // Unit direction of ball `index` of `count`.
  [[nodiscard]] static Vec2 direction(float padX, int index, int count);
  // The aim line: points every `spacing` along the path from `from`, turning at the side
  // walls (at -turnX and turnX), until it reaches height `top` or `count` points are made.
  [[nodiscard]] static std::vector<Vec2> path(Vec2 from, Vec2 dir, float turnX, float top,
                                              float spacing, int count);
};
