#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

#include "platform/math/Vector.h"

class GameMonitor;

// The bot's human-like hands: they look at the field now and then, act on a look a reaction
// time old, foresee a ball's path up to a number of wall bounces and miss their aim by a
// seeded error drawn anew for every leg of a ball's flight. They have their own random
// source, so the game's seeded runs draw the same numbers whichever hands play. Frames are
// counted as the player sees them, whatever the game's speed.
class HumanSteering {
 public:
  struct Hands {
    int lookEveryFrames = 1;  // a fresh look at the field every so many frames
    int reactionFrames = 1;   // what the hands do now answers a look at least this old
    // The aim error spreads over +-aimError world units (a triangle peaked at 0); the pad
    // without PadSize levels is 0.42 wide, and at 540x960 one world unit is 123 pixels.
    float aimError = 0;
    int wallBounces = 0;  // 0 or 1: the bounces foreseen on a ball's way to the pad
  };
  // Looks at every frame, 0.15 s late, misses by up to 0.2 and foresees one bounce.
  static constexpr Hands kSkilled{1, 9, 0.2f, 1};
  // A new player: about 12 looks a second, 0.25 s late, misses by up to about 10 pixels at
  // 540x960, and sees a ball heading for a wall only as going there.
  static constexpr Hands kNewPlayer{5, 15, 0.08f, 0};

  // What the hands saw of one ball in one look: an identity to tell balls apart (never
  // dereferenced), its centre and its velocity.
  struct Sighting {
    std::uintptr_t ball = 0;
    Vec2 pos;
    Vec2 vel;
  };
  // What they saw of one falling pick-up: where it was and how far it falls per frame.
  struct PickupSighting {
    Vec2 pos;
    float fallPerFrame = 0;
  };

  // Where to put the pad for a ball and how many seconds that ball needs to get there.
  struct Aim {
    float x = 0;
    float seconds = 0;
  };
  // A pick-up is fetched only while the ball followed is at least this far from the pad.
  static constexpr float kPickupSpareSeconds = 0.5f;

  HumanSteering(Hands hands, uint64_t seed);

  // Where a descending ball crosses height y when it bounces off at most `bounces` (0 or 1)
  // walls; a path that would need more is followed only up to the wall it would meet next.
  [[nodiscard]] static std::optional<float> predictX(Vec2 pos, Vec2 vel, float y, float left,
                                                     float right, int bounces);
  // One frame of what the hands see: the descending balls and the falling pick-ups of this
  // frame, seconds of game time after the frame before. Only a look keeps what it saw.
  void see(std::vector<Sighting> balls, std::vector<PickupSighting> pickups, float seconds);
  // The aim at the ball of the look acted on (the newest at least a reaction time old, the
  // oldest held while none is) that is lowest and, carried on from there to now, not yet at
  // the pad, with its leg's error added; empty when there is none.
  std::optional<Aim> aim(float contactY, float left, float right);
  // see() with no pick-ups, then aim().
  std::optional<Aim> aimFor(std::vector<Sighting> now, float seconds, float contactY, float left,
                            float right);
  // The x of the lowest pick-up of the look acted on that, carried on to now, is in the band
  // from below to above; empty when there is none.
  [[nodiscard]] std::optional<float> pickupX(float below, float above) const;
  // One frame of steering, as Steering::steer does it; returns whether it released the
  // touch that starts the level.
  bool steer(const GameMonitor& gm, std::optional<int> attemptFrames);

 private:
  struct Frame {
    float seconds = 0;  // game time since the frame before
    bool look = false;  // the hands looked in this frame
    std::vector<Sighting> balls;
    std::vector<PickupSighting> pickups;
  };

  [[nodiscard]] static std::vector<Sighting> descending(const GameMonitor& gm);
  [[nodiscard]] static std::vector<PickupSighting> falling(const GameMonitor& gm);
  [[nodiscard]] float drawError();
  // Game seconds from the look acted on to now.
  [[nodiscard]] float secondsLate() const;
  void forget();

  Hands m_hands;
  std::mt19937_64 m_random;
  // The frames from the look acted on to now; the front is that look.
  std::deque<Frame> m_seen;
  int m_framesSinceLook = 0;
  std::optional<Sighting> m_leg;  // the sighting the current error was drawn for
  float m_error = 0;
};
