/*
 * Pays through the scene's GameMonitor; without one, nothing is paid.
 */
#include "progress/RewardPanelBehavior.h"

#include "play/GameMonitor.h"
#include "play/GameUtils.h"

void RewardPanelBehavior::payReward() {
  if (GameMonitor* gm = GameUtils::getGameMonitorInScene()) gm->rewardItemAd();
}
