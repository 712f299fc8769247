#pragma once
#include "record/BonusItem.h"

enum class ChallengeType {
  BlockHPMultiplier = 0,
  GiantBlockMultiplier = 1,
  BlockMoveSpeedMultiplier = 2
};

// One challenge a level offers on the stage panel: what it multiplies and the gold it adds.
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
