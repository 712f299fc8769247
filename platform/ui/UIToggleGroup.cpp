/*
 * Holds references to toggles and, when one reports being on, switches the others off through
 * setIsOn(), so their listeners are notified. A toggle going off doesn't report back, which keeps
 * this from recursing by itself.
 */
#include "platform/ui/UIToggleGroup.h"

#include <algorithm>

#include "platform/ui/UIToggle.h"

UIToggle* UIToggleGroup::activeToggle() const {
  for (const Ref<UIToggle>& t : m_toggles) {
    if (t && t->isOn()) return t.get();
  }
  return nullptr;
}

void UIToggleGroup::add(UIToggle& t) {
  m_toggles.emplace_back(t);
}

void UIToggleGroup::remove(const UIToggle& t) {
  // Entries whose toggle is gone are dropped in the same pass.
  std::erase_if(m_toggles, [&](const Ref<UIToggle>& r) { return !r || r.get() == &t; });
}

void UIToggleGroup::switchedOn(const UIToggle& on) {
  // Copy: a listener of a toggle going off may change the group.
  const std::vector<Ref<UIToggle>> toggles = m_toggles;
  for (const Ref<UIToggle>& t : toggles) {
    if (t && t.get() != &on && t->isOn()) t->setIsOn(false);
  }
}
