/*
 * Tracks whether the pointer is over and down on a widget and turns that into a tint on its target
 * graphic. awake() registers with the scene's UiSystem; onEnable() and onDisable() then join and
 * leave its tint list, which calls refreshTint() each frame. Hover changes wait for that call,
 * while press and release refresh at once.
 */
#include "platform/ui/UISelectable.h"

#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UiKind.h"
#include "platform/ui/UiSystem.h"

UISelectable::UISelectable() {
  setKind(UiKind::kSelectable);
}

void UISelectable::awake() {
  sceneObject().getOrAddComponent<RectTransform>();
  if (!targetGraphic) targetGraphic = sceneObject().getComponent<UIGraphic>();
  m_ui = &scene().system<UiSystem>();
  m_ui->add(*this);
}

void UISelectable::onEnable() {
  if (m_ui) m_ui->startTinting(*this);
}

void UISelectable::onDisable() {
  // Cleared so that a widget hidden in mid-press doesn't come back looking pressed.
  m_hovered = m_pressed = false;
  if (m_ui) m_ui->stopTinting(*this);
}

void UISelectable::onPointerDown(const PointerEvent&) {
  m_pressed = true;
  refreshTint();
}

void UISelectable::onPointerUp(const PointerEvent&) {
  m_pressed = false;
  refreshTint();
}

void UISelectable::onPointerEnter(const PointerEvent&) {
  m_hovered = true;
}

void UISelectable::onPointerExit(const PointerEvent&) {
  m_hovered = false;
}

bool UISelectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::effectOn(sceneObject()).interactable;
}

void UISelectable::refreshTint() {
  UIGraphic* g = targetGraphic.get();
  if (!g) return;
  if (!isInteractable()) {
    g->setTint(disabledTint);
  } else {
    // Both are needed: sliding off a held button restores the normal tint, and sliding back
    // presses it again.
    g->setTint(m_pressed && m_hovered ? pressedTint : normalTint);
  }
}
