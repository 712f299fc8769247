#include "play/field/ButtonTouchDetectBehavior.h"

#include "play/field/FieldHost.h"

void ButtonTouchDetectBehavior::onPointerEnter(const PointerEvent&) {
  m_hovered = true;
  if (FieldHost* host = FieldHost::in(scene())) host->mouseOverButton();
}

void ButtonTouchDetectBehavior::onPointerExit(const PointerEvent&) {
  leave();
}

void ButtonTouchDetectBehavior::onDisable() {
  if (m_hovered) leave();
}

void ButtonTouchDetectBehavior::leave() {
  m_hovered = false;
  if (FieldHost* host = FieldHost::in(scene())) host->mouseOutButton();
}
