#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "record/Challenge.h"
#include "record/LevelDefaults.h"
#include "record/LevelHelp.h"

class LevelImage;

// One level: its image (one block per opaque pixel) and the numbers played beside it.
// Values are copied in by the scene builder from the content file; `level` is set by
// the controller at set-up.
class LevelConfigBehavior : public Component {
 public:
  using ChallengeType = ::ChallengeType;
  using Challenge = ::Challenge;

  // The level image, shared with the content it was loaded from; read pixel by pixel.
  std::shared_ptr<const LevelImage> stageSprite;
  float balSpeed = LevelDefaults::kBalSpeed;
  int level = 0;
  int baseHP = LevelDefaults::kBaseHP;
  float obstacleDropCooldown = LevelDefaults::kObstacleDropCooldown;
  int pushBackItemChance = LevelDefaults::kPushBackItemChance;
  std::vector<Challenge> listChallenge;
  LevelHelp help;  // how far the level eases play beside its own numbers
};
