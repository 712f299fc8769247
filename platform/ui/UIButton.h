#pragma once
#include "platform/ui/UISelectable.h"
#include "platform/ui/UiEvent.h"

// A button: a click (pointer down and up inside it) calls onClick while it is
// interactable. A non-interactable button still catches the pointer, so nothing
// behind it is clicked either.
class UIButton final : public UISelectable {
 public:
  UiEvent<> onClick;

  void onPointerClick(const PointerEvent& e) override;
};
