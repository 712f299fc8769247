#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class UIGraphic;
class UiSystem;

// Base of the widgets the pointer works (buttons, sliders, toggles). A selectable's
// object receives the pointer events of the raycast-target graphics on it and below
// it. Its targetGraphic (by default the graphic on its own object) is tinted with
// normal, pressed or disabled tint. Interactable means: the flag is set, no
// CanvasGroup above says otherwise, and the component is active and enabled.
// Subclasses overriding the pointer hooks call these first.
class UISelectable : public Component {
 public:
  UISelectable();
  bool interactable = true;
  Color normalTint = Color::white();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  Ref<UIGraphic> targetGraphic;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;

  [[nodiscard]] bool isInteractable() const;
  [[nodiscard]] bool isHovered() const { return m_hovered; }
  [[nodiscard]] bool isPressed() const { return m_pressed; }
  // Applies the tint for the current state; the UI system calls it every frame.
  void refreshTint();

 private:
  friend class UiSystem;
  UiSystem* m_ui = nullptr;  // from awake on; a scene system outlives its components
  std::uint64_t m_join = 0;  // the order it joined the UI system in
  bool m_hovered = false;
  bool m_pressed = false;
};
