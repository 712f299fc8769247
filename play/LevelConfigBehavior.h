#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "play/BonusItem.h"

class LevelImage;

// One level: its image (one block per opaque pixel) and the numbers played beside it.
// Values are copied in by the scene builder from the content file; `level` is set by
// the controller at set-up.
class LevelConfigBehavior : public Component {
 public:
  enum class ChallengeType {
    BlockHPMultiplier = 0,
    GiantBlockMultiplier = 1,
    BlockMoveSpeedMultiplier = 2
  };

  struct Challenge {
    Challenge(ChallengeType pType, float pValue, BonusItem pBonusType, int pBonusValue)
        : challengeType(pType),
          challengeValue(pValue),
          bonusType(pBonusType),
          bonusValue(pBonusValue) {}
    ChallengeType challengeType;
    float challengeValue;  // applied as an int, truncated
    BonusItem bonusType;
    int bonusValue;  // gold added to the controller's bonusGold while taken
  };

  // The level image, shared with the content it was loaded from; read pixel by pixel.
  std::shared_ptr<const LevelImage> stageSprite;
  float balSpeed = 4.5f;  // world units per second
  int level = 0;
  int baseHP = 5;
  float obstacleDropCooldown = 3;  // seconds of game time between block steps
  int pushBackItemChance = 1;      // per 1000 ball hits
  std::vector<Challenge> listChallenge;
};
