/*
 * The icon takes the skin id once, in start(); a later change of pcSkin alters what a press
 * selects but not the picture.
 */
#include "menus/SkinGridItemBehavior.h"

#include "platform/ui/UIImage.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"

void SkinGridItemBehavior::start() {
  if (icon) icon->texture = pcSkin;
}

void SkinGridItemBehavior::onPointerDown(const PointerEvent&) {
  if (GameMonitor* gm = GameUtils::getGameMonitorInScene()) gm->setSkin(pcSkin);
}
