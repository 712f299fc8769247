/*
 * Moves a slider to and fro by one unit per update.
 */
#include "play/field/PowerBarBehavior.h"

#include "platform/ui/UISlider.h"

void PowerBarBehavior::update() {
  if (!powerBar) return;
  // The direction changes only at the ends and is kept in between; after restart the value 0 makes
  // the next update count upwards.
  if (powerBar->value() >= powerBar->maxValue()) {
    isDecreasing = true;
  } else if (powerBar->value() <= 0) {
    isDecreasing = false;
  }
  powerBar->setValue(powerBar->value() + (isDecreasing ? -1.0f : 1.0f));
}

void PowerBarBehavior::restart() {
  if (powerBar) powerBar->setValue(0);
}
