#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UIToggle;

// Keeps at most one of its toggles on: switching one on switches the others off.
// With allowSwitchOff false, clicking the toggle that is on leaves it on.
// Toggles join through UIToggle::setGroup.
class UIToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  [[nodiscard]] UIToggle* activeToggle() const;
  [[nodiscard]] bool anyTogglesOn() const { return activeToggle() != nullptr; }

 private:
  friend class UIToggle;
  void add(UIToggle& t);
  void remove(const UIToggle& t);
  void switchedOn(const UIToggle& on);

  std::vector<Ref<UIToggle>> m_toggles;
};
