/*
 * Invokes onClick if the button is interactable when the click arrives.
 */
#include "platform/ui/UIButton.h"

void UIButton::onPointerClick(const PointerEvent&) {
  if (isInteractable()) onClick.invoke();
}
