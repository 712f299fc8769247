/*
 * Copies one challenge into the item's labels and fields, then passes each later flip of its
 * toggle to the scene's GameMonitor and restarts the playing level.
 */
#include "menus/ChallengeItemBehavior.h"

#include <fmt/format.h>

#include "bus/Publisher.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIToggle.h"
#include "play/control/GameMonitor.h"
#include "play/control/Topics.h"

void ChallengeItemBehavior::init(const LevelConfigBehavior::Challenge& challenge) {
  if (label) label->text = getTextForChallenge(challenge.challengeType, challenge.challengeValue);
  if (rewardLabel) rewardLabel->text = std::to_string(challenge.bonusValue);
  bonusValue = challenge.bonusValue;
  challengeType = challenge.challengeType;
  challengeValue = challenge.challengeValue;
  // Raised before the toggle moves, so that a notification sent from inside setIsOn() already
  // finds the flag up and is not taken for the player's press.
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
  // Reached only by a value outside the three cases; the label text is then empty.
  return {};
}

void ChallengeItemBehavior::onValueChange() {
  if (isInit) {
    isInit = false;
    return;
  }
  GameMonitor* gm = GameMonitor::in(scene());
  if (!gm || !toggle) return;
  // The controller takes the change first, so that the restart published next runs with it.
  gm->applyChallenge(challengeType, static_cast<int>(challengeValue), bonusValue, toggle->isOn());
  Relay::Publisher::Publish(Topics::kStartLevel, gm->currentPlayingLevel(), true);
}
