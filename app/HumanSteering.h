#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

#include "platform/math/Vector.h"

class GameMonitor;

// The bot's human-like hands: it sees the balls a reaction time late, foresees a ball's path
// only up to its next wall bounce, and misses its aim by a small seeded error drawn anew for
// every leg of a ball's flight. It has its own random source, so the game's seeded runs draw
// the same numbers whichever hands play.
class HumanSteering {
 public:
  // 0.15 s at the headless 60 frames a second.
  static constexpr int kReactionFrames = 9;
  // The aim error spreads over +-kAimError world units (a triangle peaked at 0); the pad
  // without PadSize levels is 0.4 wide.
  static constexpr float kAimError = 0.2f;

  // What the hands saw of the ball they follow in one frame: an identity to tell balls apart
  // (never dereferenced), its centre and its velocity.
  struct Sighting {
    std::uintptr_t ball = 0;
    Vec2 pos;
    Vec2 vel;
  };

  // Where to put the pad for a ball and how many seconds that ball needs to get there.
  struct Aim {
    float x = 0;
    float seconds = 0;
  };
  // A pick-up is fetched only while the ball followed is at least this far from the pad.
  static constexpr float kPickupSpareSeconds = 0.5f;

  explicit HumanSteering(uint64_t seed);

  // Where a descending ball crosses height y when it bounces off at most one wall; a path
  // that would meet the other wall as well is followed only up to that wall.
  [[nodiscard]] static std::optional<float> predictOneBounceX(Vec2 pos, Vec2 vel, float y,
                                                              float left, float right);
  // One frame of what the hands see: the descending balls of this frame go in, seconds of
  // game time after the frame before. What comes out is the aim at the ball the hands saw
  // kReactionFrames ago (the oldest frame held while fewer are) that is lowest and, carried
  // on from there to now, not yet at the pad, with its leg's error added; empty when there
  // is none.
  std::optional<Aim> aimFor(std::vector<Sighting> now, float seconds, float contactY, float left,
                            float right);
  // One frame of steering, as Steering::steer does it; returns whether it released the
  // touch that starts the level.
  bool steer(const GameMonitor& gm, std::optional<int> attemptFrames);

 private:
  [[nodiscard]] static std::vector<Sighting> descending(const GameMonitor& gm);
  // The x of the lowest pick-up falling past the pad's height now; empty when there is none.
  [[nodiscard]] static std::optional<float> pickupX(const GameMonitor& gm);
  [[nodiscard]] float drawError();

  std::mt19937_64 m_random;
  struct Frame {
    float seconds = 0;  // game time since the frame before
    std::vector<Sighting> balls;
  };
  std::deque<Frame> m_seen;
  std::optional<Sighting> m_leg;  // the sighting the current error was drawn for
  float m_error = 0;
};
