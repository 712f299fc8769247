/*
 * Runs the owner's callback on pointer down, skipping an empty one.
 */
#include "play/field/ButtonSpriteBehavior.h"

void ButtonSpriteBehavior::onPointerDown(const PointerEvent&) {
  if (callback) callback();
}
