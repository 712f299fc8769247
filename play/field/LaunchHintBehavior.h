#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The first level's hint, "drag to move, release to launch": it shows while the first level
// waits for its launch (stage panel closed, play not frozen) and hides at the launch.
class LaunchHintBehavior : public Component {
 public:
  static constexpr const char* kText = "drag to move, release to launch";

  void update() override;
  [[nodiscard]] bool shown() const { return m_shown; }

  Ref<SceneObject> hint;  // shown and hidden

 private:
  bool m_shown = false;
};
