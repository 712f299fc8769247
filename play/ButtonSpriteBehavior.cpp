/*
 * Turns a press into one call of callback, skipping an empty one, which would throw.
 */
#include "play/ButtonSpriteBehavior.h"

void ButtonSpriteBehavior::onPointerDown(const PointerEvent&) {
  if (callback) callback();
}
