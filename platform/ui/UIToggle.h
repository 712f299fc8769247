#pragma once
#include "platform/core/Ref.h"
#include "platform/ui/UISelectable.h"
#include "platform/ui/UiEvent.h"

class UIToggleGroup;

// An on/off switch; a click flips it while interactable. graphic (the check mark) is
// enabled only while on. Every change of isOn, by code or click, calls
// onValueChanged with the new state; setting the state it already has does nothing.
// Starts on.
class UIToggle final : public UISelectable {
 public:
  Ref<UIGraphic> graphic;
  UiEvent<bool> onValueChanged;

  void awake() override;
  void onDestroy() override;
  void onPointerClick(const PointerEvent& e) override;

  [[nodiscard]] bool isOn() const { return m_isOn; }
  void setIsOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }
  // Joins a group (leaving the old one); if this toggle is on, the group's others go off.
  void setGroup(UIToggleGroup* group);
  [[nodiscard]] UIToggleGroup* group() const;

 private:
  void set(bool on, bool notify);
  void updateGraphic();

  bool m_isOn = true;
  Ref<UIToggleGroup> m_group;
};
