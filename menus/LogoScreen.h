#pragma once
#include "platform/core/Component.h"

// The first scene's driver. On its first frame it asks for the display at 1/1.6 of the
// screen's size, full screen, and 60 frames a second, initialises the analytics SDK, and
// starts the splash: 2 s of game time, the "_GM" fade, then the scene "Menu".
class LogoScreen : public Component {
 public:
  static constexpr const char* kMenuScene = "Menu";
  static constexpr float kSplashSeconds = 2;
  static constexpr int kFrameRate = 60;

  void start() override;
  // size / 1.6 rounded up to a whole number (1080 gives 675, 1081 gives 676).
  [[nodiscard]] static int reducedSize(int size);

 private:
  FrameTask splash();
};
