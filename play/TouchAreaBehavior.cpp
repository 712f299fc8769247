/*
 * Passes pointer presses and releases on to the controller as points with z 0, and drops them when
 * no controller was found.
 */
#include "play/TouchAreaBehavior.h"

#include "platform/core/PointerEvent.h"
#include "platform/core/Scene.h"
#include "play/GameMonitor.h"

void TouchAreaBehavior::awake() {
  if (SceneObject* o = scene().find("GameMonitor", true)) monitor = o->getComponent<GameMonitor>();
}

void TouchAreaBehavior::onPointerDown(const PointerEvent& e) {
  if (monitor) monitor->touchDown({e.position.x, e.position.y, 0});
}

void TouchAreaBehavior::onPointerUp(const PointerEvent& e) {
  if (monitor) monitor->touchUp({e.position.x, e.position.y, 0});
}
