#include "play/DropItemBehavior.h"

#include "platform/core/SceneObject.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"

void DropItemBehavior::onBecameInvisible() {
  if (GameMonitor* gm = GameUtils::getGameMonitorInScene()) gm->removeDropable(*this);
}

void DropItemBehavior::dropItemUpdate() {
  GameMonitor* gm = GameUtils::getGameMonitorInScene();
  // A caught pick-up is destroyed by the pad and may still be stepped until the frame ends.
  if (!gm || !gm->hasStarted || sceneObject().isDestroyedInHierarchy()) return;
  temPos = transform().position();
  if (ySpeed < maxYSpeed) ySpeed += ySpeedAccel;
  temPos.y -= ySpeed;
  transform().setPosition(temPos);
}
