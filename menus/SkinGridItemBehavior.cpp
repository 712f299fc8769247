/*
 * Shows the cell's texture id on its icon and passes the same id to the scene's GameMonitor on a
 * press, skipping whichever of the two is absent.
 */
#include "menus/SkinGridItemBehavior.h"

#include "platform/ui/UIImage.h"
#include "play/control/GameMonitor.h"

void SkinGridItemBehavior::start() {
  if (icon) icon->texture = pcSkin;
}

void SkinGridItemBehavior::onPointerDown(const PointerEvent&) {
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->setSkin(pcSkin);
}
