#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameMonitor;

// The first level's hint, "drag to move, release to launch": it shows while the first level
// waits for its launch (stage panel closed, play not frozen) and hides at the launch.
class LaunchHintBehavior : public Component {
 public:
  static constexpr const char* kText = "drag to move, release to launch";

  void awake() override;
  void update() override;
  [[nodiscard]] bool shown() const { return m_shown; }

  Ref<GameMonitor> monitor;  // found by the object name "GameMonitor" on creation
  Ref<SceneObject> hint;     // shown and hidden

 private:
  bool m_shown = false;
};
