#pragma once
#include "platform/core/Component.h"

// Laid over an in-game button: while the pointer hovers it, the pad stops following. A button
// that goes away under the pointer (its screen closes, it is destroyed) gets no exit from the
// pointer, so it gives the hover back itself when it is disabled.
class ButtonTouchDetectBehavior : public Component {
 public:
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;
  void onDisable() override;

 private:
  void leave();

  bool m_hovered = false;
};
