/*
 * Passes the earned reward on to the scene's controller.
 */
#include "progress/RewardPanelBehavior.h"

#include "play/control/GameMonitor.h"

void RewardPanelBehavior::payReward() {
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->rewardItemAd();
}
