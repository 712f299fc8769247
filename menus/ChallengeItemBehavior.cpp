#include "menus/ChallengeItemBehavior.h"

#include <fmt/format.h>

#include "bus/Publisher.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIToggle.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"

void ChallengeItemBehavior::init(const LevelConfigBehavior::Challenge& challenge) {
  if (label) label->text = getTextForChallenge(challenge.challengeType, challenge.challengeValue);
  if (rewardLabel) rewardLabel->text = std::to_string(challenge.bonusValue);
  bonusValue = challenge.bonusValue;
  challengeType = challenge.challengeType;
  challengeValue = challenge.challengeValue;
  isInit = true;
  if (toggle) toggle->setIsOn(false);
}

std::string ChallengeItemBehavior::getTextForChallenge(LevelConfigBehavior::ChallengeType type,
                                                       float value) {
  using Type = LevelConfigBehavior::ChallengeType;
  switch (type) {
    case Type::BlockHPMultiplier:
      return fmt::format("{}{}", textForBlockHPMultiplier, value);
    case Type::GiantBlockMultiplier:
      return fmt::format("{}{}", textForGiantBlockMultiplier, value);
    case Type::BlockMoveSpeedMultiplier:
      return fmt::format("{}{}", textForBlockMoveSpeedMultiplier, value);
  }
  return {};
}

void ChallengeItemBehavior::onValueChange() {
  if (isInit) {
    isInit = false;
    return;
  }
  GameMonitor* gm = GameUtils::getGameMonitorInScene();
  if (!gm || !toggle) return;
  const int v = static_cast<int>(challengeValue);
  int* multiplier = nullptr;
  switch (challengeType) {
    case LevelConfigBehavior::ChallengeType::BlockHPMultiplier:
      multiplier = &gm->BlockHPMultiplier;
      break;
    case LevelConfigBehavior::ChallengeType::GiantBlockMultiplier:
      multiplier = &gm->GiantBlockMultiplier;
      break;
    case LevelConfigBehavior::ChallengeType::BlockMoveSpeedMultiplier:
      multiplier = &gm->BlockMoveSpeedMultiplier;
      break;
  }
  if (toggle->isOn()) {
    gm->bonusGold += bonusValue;
    if (multiplier) *multiplier *= v;
  } else {
    gm->bonusGold -= bonusValue;
    // A value that truncated to 0 would divide by zero; such a challenge changes nothing.
    if (multiplier && *multiplier != 1 && v != 0) *multiplier /= v;
  }
  Relay::Publisher::Publish("StartLevel", gm->currentPlayingLevel, true);
}
