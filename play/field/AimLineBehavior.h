#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PadBehavior;

// The dotted aim line: while the finger is down on a level that waits for its launch, the
// dots show the path the balls will take (LaunchAim), bouncing off the side walls.
class AimLineBehavior : public Component {
 public:
  static constexpr float kDotSpacing = 0.3f;

  void update() override;
  // The line shows now.
  [[nodiscard]] bool shown() const { return m_shown; }

  std::vector<Ref<SceneObject>> dots;

 private:
  // The pad of a level that waits for its launch; null at any other time.
  [[nodiscard]] PadBehavior* waitingPad() const;
  bool m_shown = false;
};
