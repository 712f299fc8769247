/*
 * Funnels each change of the toggle's state through set(), which stores it, enables or disables
 * the graphic, tells the group, and only then calls the listeners.
 */
#include "platform/ui/UIToggle.h"

#include "platform/core/Scene.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIToggleGroup.h"
#include "platform/ui/UiSystem.h"

void UIToggle::awake() {
  UISelectable::awake();
  updateGraphic();
}

void UIToggle::onDestroy() {
  if (UIToggleGroup* g = m_group.get()) g->remove(*this);
}

void UIToggle::onPointerClick(const PointerEvent&) {
  if (!isInteractable()) return;
  const UIToggleGroup* g = m_group.get();
  // Holds back clicks alone: setIsOn(false) from code still switches the toggle off and can leave
  // its group with none on.
  if (m_isOn && g && !g->allowSwitchOff) return;
  scene().system<UiSystem>().pressed();
  setIsOn(!m_isOn);
}

UIToggleGroup* UIToggle::group() const {
  return m_group.get();
}

void UIToggle::setGroup(UIToggleGroup* group) {
  if (UIToggleGroup* old = m_group.get()) old->remove(*this);
  m_group = group;
  if (!group) return;
  group->add(*this);
  if (m_isOn) group->switchedOn(*this);
}

void UIToggle::set(bool on, bool notify) {
  if (on == m_isOn) return;
  m_isOn = on;
  updateGraphic();
  if (on) {
    if (UIToggleGroup* g = m_group.get()) g->switchedOn(*this);
  }
  if (notify) onValueChanged.invoke(on);
}

void UIToggle::updateGraphic() {
  if (UIGraphic* g = graphic.get()) g->setEnabled(m_isOn);
}
