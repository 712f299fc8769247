#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameMonitor;

// The dotted aim line: while the finger is down on a level that waits for its launch, the
// dots show the path the balls will take (LaunchAim), bouncing off the side walls.
class AimLineBehavior : public Component {
 public:
  static constexpr float kDotSpacing = 0.3f;

  void awake() override;
  void update() override;
  // The line shows now.
  [[nodiscard]] bool shown() const { return m_shown; }

  Ref<GameMonitor> monitor;  // found by the object name "GameMonitor" on creation
  std::vector<Ref<SceneObject>> dots;

 private:
  [[nodiscard]] bool wanted() const;
  bool m_shown = false;
};
