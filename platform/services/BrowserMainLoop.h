#pragma once
#include <vector>

#include "platform/core/MainLoop.h"

// The browser's main loop: one frame per animation frame of the page (emscripten's main
// loop on requestAnimationFrame), with the real time since the previous one, at most
// kMaxFrameSeconds (a page that was hidden does not jump). run() returns at once and the
// frames go on until one returns false. The work of each frame (its time inside frame, in
// milliseconds) is kept for the last kKeptFrames frames, for the page's frame report.
class BrowserMainLoop final : public MainLoop {
 public:
  static constexpr float kMaxFrameSeconds = 0.1f;
  static constexpr size_t kKeptFrames = 600;

  void run(Frame frame) override;
  [[nodiscard]] bool finishesInRun() const override { return false; }

  // Runs one frame now, between the page's frames, taking no time (the page is going hidden
  // or away and may get no other). Nothing happens before run() or after the last frame.
  void runFrameNow();
  // The kept frames' work, oldest first.
  [[nodiscard]] std::vector<double> frameWork() const;
  // Milliseconds from the page's start to the end of the first frame; 0 before it.
  [[nodiscard]] double firstFrameMilliseconds() const { return m_firstFrame; }

 private:
  static void tick(void* self);
  void step(float realSeconds);

  Frame m_frame;
  double m_last = 0;
  double m_firstFrame = 0;
  std::vector<double> m_work;  // a ring of kKeptFrames
  size_t m_next = 0;
};
