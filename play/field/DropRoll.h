#pragma once
#include <optional>

#include "play/field/DropableType.h"

// The pick-up roll of a hit on a breakable block: a series of tests, each with a fresh
// draw from the game's seeded random source; the first that succeeds names the pick-up
// and the later ones are not drawn. At most one pick-up comes from one hit.
class DropRoll {
 public:
  // A ball: of 1000, triple ball on 0, then shoot ball below 50, coin below 100 and
  // push-back below the level's chance.
  [[nodiscard]] static std::optional<DropableType> forBall(int pushBackChance);
  // A bullet: of 5000, triple ball below c, shoot ball below 50c, coin below 100c, where c
  // is the firing gun's item-chance level; never a push-back.
  [[nodiscard]] static std::optional<DropableType> forBullet(int gunItemChanceLevel);
};
