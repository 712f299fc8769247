#pragma once
#include "platform/core/Component.h"

// The loading scene's driver: on its first frame it loads "MainGame" in the background with
// the activation held, and lets it activate once the load reports 0.9 (built, waiting).
class LoadingTextBehavior : public Component {
 public:
  static constexpr const char* kGameScene = "MainGame";
  static constexpr float kLoadedProgress = 0.9f;

  void start() override;

 private:
  FrameTask toInGame();
};
