#pragma once
#include "platform/core/Component.h"

// The full-screen surface behind the UI: tells the controller when the pointer goes
// down and up on the play field (the first release starts the level).
class TouchAreaBehavior : public Component {
 public:
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
};
