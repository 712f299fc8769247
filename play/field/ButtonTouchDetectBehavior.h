#pragma once
#include "platform/core/Component.h"

// Laid over an in-game button: while the pointer hovers it, the pad stops following.
class ButtonTouchDetectBehavior : public Component {
 public:
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;
};
