#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameMonitor;

// The full-screen surface behind the UI: tells the controller when the pointer goes
// down and up on the play field (the first release starts the level).
class TouchAreaBehavior : public Component {
 public:
  void awake() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  Ref<GameMonitor> monitor;  // found by the object name "GameMonitor" on creation
};
