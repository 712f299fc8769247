#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "app/HumanSteering.h"

namespace {

using Hands = HumanSteering::Hands;
using Sighting = HumanSteering::Sighting;
constexpr float kFrame = 1.0f / 60;

struct NamedHands {
  const char* name;
  Hands hands;
};
const NamedHands kBothHands[] = {{"skilled", HumanSteering::kSkilled},
                                 {"new player", HumanSteering::kNewPlayer}};

struct Case {
  const char* name;
  Vec2 pos;
  Vec2 vel;
  std::optional<float> oneBounce;
  std::optional<float> noBounce;
};

TEST(HumanSteeringTest, ForeseesAtMostTheWallBouncesOfItsHands) {
  // Walls at -2 and 2, pad height 0.
  const std::vector<Case> cases = {
      {"straight down", {0.5f, 4}, {0, -2}, 0.5f, 0.5f},
      {"slanted, no wall on the way", {-1, 1}, {1, -1}, 0.0f, 0.0f},
      {"off the right wall", {1, 2}, {1, -1}, 1.0f, 2.0f},
      {"off the left wall", {-1, 3}, {-1, -1}, 0.0f, -2.0f},
      {"a second bounce is never foreseen: the far wall", {0, 6}, {1, -1}, -2.0f, 2.0f},
      {"further still, still the far wall", {0, 9}, {1, -1}, -2.0f, 2.0f},
      {"rising ball has no crossing", {0, 1}, {1, 2}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    for (const int bounces : {1, 0}) {
      const std::optional<float> want = bounces == 1 ? c.oneBounce : c.noBounce;
      const std::optional<float> x = HumanSteering::predictX(c.pos, c.vel, 0, -2, 2, bounces);
      ASSERT_EQ(x.has_value(), want.has_value()) << c.name << ", bounces " << bounces;
      if (x) {
        EXPECT_NEAR(*x, *want, 1e-4f) << c.name << ", bounces " << bounces;
      }
    }
  }
}

// One ball falling straight at x.
std::vector<Sighting> fallingAt(std::uintptr_t ball, float x, float y) {
  return {{ball, {x, y}, {0, -3}}};
}

// The aims a hand gives over a scripted flight: a ball falls at x -1, then another at 1.
std::vector<float> aims(Hands hands, uint64_t seed) {
  HumanSteering hand(hands, seed);
  std::vector<float> out;
  for (int f = 0; f < 60; ++f) {
    const float x = f < 20 ? -1.0f : 1.0f;
    const std::optional<HumanSteering::Aim> a = hand.aimFor(
        fallingAt(f < 20 ? 1 : 2, x, 5 - 0.05f * static_cast<float>(f % 20)), kFrame, 0, -2, 2);
    out.push_back(a ? a->x : NAN);
  }
  return out;
}

TEST(HumanSteeringTest, SeesLateAndMissesBySeededErrorPerLeg) {
  for (const auto& [name, hands] : kBothHands) {
    const std::vector<float> a = aims(hands, 7);
    EXPECT_EQ(a, aims(hands, 7)) << name << ": same seed, same hands";
    EXPECT_NE(a, aims(hands, 8)) << name << ": another seed draws other errors";
    // The second ball comes in a frame both hands look at; it is acted on a reaction later.
    const size_t turn = 20 + static_cast<size_t>(hands.reactionFrames);
    for (size_t f = 0; f < a.size(); ++f) {
      const float seen = f < turn ? -1.0f : 1.0f;
      ASSERT_FALSE(std::isnan(a[f])) << name << " " << f;
      EXPECT_LE(std::fabs(a[f] - seen), hands.aimError) << name << " " << f;
    }
    // One error for the whole of a leg, a fresh one after the turn.
    const float first = a[0] + 1;
    const float second = a[turn] - 1;
    for (size_t f = 0; f < turn; ++f) EXPECT_FLOAT_EQ(a[f] + 1, first) << name << " " << f;
    for (size_t f = turn; f < a.size(); ++f) EXPECT_FLOAT_EQ(a[f] - 1, second) << name << " " << f;
    EXPECT_NE(first, second) << name;
  }
}

TEST(HumanSteeringTest, AimChangesOnlyWithANewLook) {
  for (const auto& [name, hands] : kBothHands) {
    // A ball that drifts to the right by a step each frame on a straight-down leg: every
    // look sees it somewhere else.
    HumanSteering hand({hands.lookEveryFrames, hands.reactionFrames, 0, hands.wallBounces}, 1);
    std::vector<float> x;
    for (int f = 0; f < 120; ++f) {
      const auto a =
          hand.aimFor(fallingAt(1, -1 + 0.01f * static_cast<float>(f), 5), kFrame, 0, -2, 2);
      ASSERT_TRUE(a) << name << " " << f;
      x.push_back(a->x);
    }
    int changes = 0;
    for (size_t f = 1; f < x.size(); ++f) {
      if (x[f] != x[f - 1]) {
        ++changes;
        // The place acted on is where the ball was a reaction time ago, or up to a look's
        // spacing before that.
        const float age = (-1 + 0.01f * static_cast<float>(f) - x[f]) / 0.01f;
        EXPECT_GE(age, static_cast<float>(hands.reactionFrames) - 0.01f) << name << " " << f;
        EXPECT_LE(age, static_cast<float>(hands.reactionFrames + hands.lookEveryFrames - 1) + 0.01f)
            << name << " " << f;
      }
    }
    const int looks = (120 - hands.reactionFrames) / hands.lookEveryFrames;
    EXPECT_NEAR(changes, looks, 1) << name;
  }
}

TEST(HumanSteeringTest, TurnsToTheNextBallOnceTheLateOneMustHaveArrived) {
  for (const auto& [name, hands] : kBothHands) {
    HumanSteering hand(hands, 1);
    // Ball 1 is about to reach the pad; ball 2 comes later at the far side.
    const std::vector<Sighting> both = {{1, {-1, 0.1f}, {0, -3}}, {2, {1.5f, 2}, {0, -3}}};
    std::optional<HumanSteering::Aim> a;
    for (int f = 0; f <= hands.reactionFrames; ++f) a = hand.aimFor(both, kFrame, 0, -2, 2);
    // Seen a reaction time ago, ball 1 has reached the pad by now: the hand goes for ball 2.
    ASSERT_TRUE(a) << name;
    EXPECT_NEAR(a->x, 1.5f, hands.aimError) << name;
    EXPECT_GT(a->seconds, 0) << name;
  }
}

TEST(HumanSteeringTest, FetchesAPickupWhereItHasFallenSinceTheLook) {
  HumanSteering hand(HumanSteering::kNewPlayer, 1);
  // A pick-up at x 0.7 falling 0.02 a frame, seen in the first look at height 1.
  hand.see({}, {{{0.7f, 1}, 0.02f}}, kFrame);
  for (int f = 0; f < HumanSteering::kNewPlayer.reactionFrames; ++f) hand.see({}, {}, kFrame);
  // Carried on by the frames since: 1 - 0.3 = 0.7, inside a band from 0.5 to 0.8 ...
  const std::optional<float> x = hand.pickupX(0.5f, 0.8f);
  ASSERT_TRUE(x);
  EXPECT_FLOAT_EQ(*x, 0.7f);
  // ... and no longer in a band above 0.8, where it was when seen.
  EXPECT_FALSE(hand.pickupX(0.8f, 1.2f));
}

}  // namespace
