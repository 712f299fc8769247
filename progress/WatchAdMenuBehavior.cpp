#include "progress/WatchAdMenuBehavior.h"

#include "platform/core/Scene.h"
#include "play/GameMonitor.h"

void WatchAdMenuBehavior::awake() {
  if (SceneObject* o = scene().find("GameMonitor", true)) monitor = o->getComponent<GameMonitor>();
  ScreenBehavior::awake();
}

void WatchAdMenuBehavior::endGame() {
  hide();
  if (monitor) monitor->endGame();
}

bool WatchAdMenuBehavior::takesReward() const {
  // A second press while the first video played brings a second result after the offer has
  // closed: one continue per offer.
  return isShowing;
}

void WatchAdMenuBehavior::payReward() {
  if (monitor) monitor->rewardAd();
}
