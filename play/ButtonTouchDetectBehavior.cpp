/*
 * Passes the pointer's enter and exit on to the scene's controller; with no controller there, both
 * do nothing.
 */
#include "play/ButtonTouchDetectBehavior.h"

#include "play/GameMonitor.h"
#include "play/GameUtils.h"

void ButtonTouchDetectBehavior::onPointerEnter(const PointerEvent&) {
  if (GameMonitor* gm = GameUtils::getGameMonitorInScene()) gm->mouseOverButton();
}

void ButtonTouchDetectBehavior::onPointerExit(const PointerEvent&) {
  if (GameMonitor* gm = GameUtils::getGameMonitorInScene()) gm->mouseOutButton();
}
