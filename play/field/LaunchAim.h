#pragma once
#include <optional>
#include <vector>

#include "platform/math/Vector.h"
#include "play/field/FieldGeometry.h"

// Where the balls go at the launch. With the finger on the pad's line (or below it) the aim
// goes up and towards the middle of the field, the more so the further the pad stands from
// it, so a player aims by dragging the pad. A finger held higher than kFingerAbove over the
// pad's line points the aim itself: the balls go from where they wait towards it. Either way
// the aim tips at least kLeastSideways (straight up would bounce between pad and blocks for
// ever, and the balls keep at least that much sideways speed anyway) and at most
// kMostSideways, as far as the pad's own aim tips at the end of its reach. Several balls fan
// out around the aim.
class LaunchAim {
 public:
  static constexpr float kTilt = 0.5f;           // sideways per unit of pad offset
  static constexpr float kLeastSideways = 0.3f;  // of the upward part
  static constexpr float kMostSideways = kTilt * -FieldGeometry::kPadLeftmostX;
  static constexpr float kFanDegrees = 5;          // between neighbouring balls
  static constexpr float kRestingBallRise = 0.3f;  // above the pad, while the balls wait
  // Above the waiting balls and the finger's own width, so a drag along the pad's line
  // never tips the aim by accident.
  static constexpr float kFingerAbove = 0.45f;

  // Where the balls wait for the launch, above a pad at padPosition.
  [[nodiscard]] static Vec3 restingBallPosition(Vec3 padPosition);

  // A held finger at this point of the field (world units) points the aim.
  [[nodiscard]] static bool fingerAims(Vec2 finger);
  // Unit direction for a pad at x, with the held finger at finger (none when it is up).
  [[nodiscard]] static Vec2 direction(float padX, std::optional<Vec2> finger = std::nullopt);
  // Unit direction of ball `index` of `count` around the unit direction aim.
  [[nodiscard]] static Vec2 fan(Vec2 aim, int index, int count);
  // The aim line: points every `spacing` along the path from `from`, turning at the side
  // walls (at -turnX and turnX), until it reaches height `top` or `count` points are made.
  [[nodiscard]] static std::vector<Vec2> path(Vec2 from, Vec2 dir, float turnX, float top,
                                              float spacing, int count);

 private:
  // (x, 1) tipped into the limits; x of 0 tips away from the pad's side of the field.
  [[nodiscard]] static Vec2 limited(float x, float padX);
};
