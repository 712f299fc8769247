#include "progress/WatchAdMenuBehavior.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"

void WatchAdMenuBehavior::show() {
  m_secondsLeft = closeSeconds;
  m_videoWasPending = false;
  VideoOfferBehavior::show();
  showCountdown();
}

void WatchAdMenuBehavior::update() {
  if (!isShowing) return;
  // The countdown waits while a video plays, and starts again when one comes back unfinished.
  if (isVideoPending()) {
    m_videoWasPending = true;
    return;
  }
  if (m_videoWasPending) {
    m_videoWasPending = false;
    m_secondsLeft = closeSeconds;
  }
  m_secondsLeft -= static_cast<double>(Time::unscaledDeltaTime());
  showCountdown();
  if (m_secondsLeft <= 0) endGame();
}

void WatchAdMenuBehavior::showCountdown() {
  if (UILabel* l = txtCountdown.get()) {
    const int seconds = static_cast<int>(std::ceil(std::max(m_secondsLeft, 0.0)));
    l->text = "Closes in " + std::to_string(seconds) + " s";
  }
}

void WatchAdMenuBehavior::endGame() {
  hide();
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->endGame();
}

bool WatchAdMenuBehavior::takesReward() const {
  // A second press while the first video played brings a second result after the offer has
  // closed: one continue per offer.
  return isShowing;
}

void WatchAdMenuBehavior::payReward() {
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->rewardAd();
}
