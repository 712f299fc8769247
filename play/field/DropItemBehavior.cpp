#include "play/field/DropItemBehavior.h"

#include "platform/core/SceneObject.h"
#include "play/field/FieldHost.h"

void DropItemBehavior::onBecameInvisible() {
  if (FieldHost* host = FieldHost::in(scene())) host->removeDropable(*this);
}

void DropItemBehavior::dropItemUpdate() {
  const FieldHost* host = FieldHost::in(scene());
  // A caught pick-up is destroyed by the pad and may still be stepped until the frame ends.
  if (!host || !host->hasStarted() || sceneObject().isDestroyedInHierarchy()) return;
  temPos = transform().position();
  if (ySpeed < maxYSpeed) ySpeed += ySpeedAccel;
  temPos.y -= ySpeed;
  transform().setPosition(temPos);
}
