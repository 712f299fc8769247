#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiKind.h"

// Marks a UI object as a pointer receiver: the pointer events of the raycast-target
// graphics on it and below it (up to a nearer receiver) go to the pointer hooks of
// every component on this object. Buttons, sliders and toggles are receivers without
// it; use it for a component that handles the pointer itself.
class PointerTarget final : public Component {
 public:
  PointerTarget() { setKind(UiKind::kPointerTarget); }
};
