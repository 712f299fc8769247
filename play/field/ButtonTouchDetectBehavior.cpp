/*
 * Passes the pointer entering and leaving on to the scene's controller; without a controller,
 * nothing happens.
 */
#include "play/field/ButtonTouchDetectBehavior.h"

#include "play/field/FieldHost.h"

void ButtonTouchDetectBehavior::onPointerEnter(const PointerEvent&) {
  if (FieldHost* host = FieldHost::in(scene())) host->mouseOverButton();
}

void ButtonTouchDetectBehavior::onPointerExit(const PointerEvent&) {
  if (FieldHost* host = FieldHost::in(scene())) host->mouseOutButton();
}
