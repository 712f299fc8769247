/*
 * Passes a click on to the UI system, then to onClick.
 */
#include "platform/ui/UIButton.h"

#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"

void UIButton::onPointerClick(const PointerEvent&) {
  if (!isInteractable()) return;
  scene().system<UiSystem>().pressed();
  onClick.invoke();
}
