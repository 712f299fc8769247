/*
 * Forwards pointer presses and releases to the scene's host, in the event's own coordinates with z
 * set to 0; without a host they are dropped.
 */
#include "play/field/TouchAreaBehavior.h"

#include "platform/core/PointerEvent.h"
#include "platform/core/Scene.h"
#include "play/field/FieldHost.h"

void TouchAreaBehavior::onPointerDown(const PointerEvent& e) {
  if (FieldHost* host = FieldHost::in(scene())) host->touchDown({e.position.x, e.position.y, 0});
}

void TouchAreaBehavior::onPointerUp(const PointerEvent& e) {
  if (FieldHost* host = FieldHost::in(scene())) host->touchUp({e.position.x, e.position.y, 0});
}
