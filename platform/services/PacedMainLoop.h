#pragma once
#include "platform/core/MainLoop.h"

// The desktop's main loop: frames back to back, each followed by a sleep for what is left of
// its share of Time::targetFrameRate(). A long stall (a dragged window, a debugger) counts as
// one slow frame of at most kMaxFrameSeconds, not a jump.
class PacedMainLoop final : public MainLoop {
 public:
  static constexpr float kMaxFrameSeconds = 0.1f;

  void run(Frame frame) override;
  [[nodiscard]] bool finishesInRun() const override { return true; }
};
