#pragma once
#include <optional>

#include "platform/math/Vector.h"

class GameMonitor;

// Where the bot puts the pad while the field is in play. Before the level starts the pad
// rests in the middle and one release sends the balls; after, the pointer goes to where the
// lowest descending ball above the pad will come down to the pad (wall reflections
// included), or under a pick-up at the pad's height while no ball is due there soon. It moves the
// pointer through Input::inject*, as a player's pointer would.
class Steering {
 public:
  // Where a ball at pos moving with vel (vel.y < 0) crosses height y, reflected
  // between the walls at left and right; empty when it is not descending.
  [[nodiscard]] static std::optional<float> predictCrossingX(Vec2 pos, Vec2 vel, float y,
                                                             float left, float right);
  // One frame of steering. attemptFrames: frames into the attempt being recorded, empty
  // before it begins. Returns whether it released the touch that starts the level.
  static bool steer(const GameMonitor& gm, std::optional<int> attemptFrames);

 private:
  [[nodiscard]] static std::optional<float> targetX(const GameMonitor& gm);
  // The x of the lowest pick-up the pad can catch now; empty when there is none or a ball
  // reaches the pad within ballSeconds.
  [[nodiscard]] static std::optional<float> pickupX(const GameMonitor& gm, float ballSeconds);
  // Moves the pointer over world and returns where that is on the screen.
  static std::optional<Vec2> pointAt(const GameMonitor& gm, Vec3 world);
};
