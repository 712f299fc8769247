#pragma once
#include <functional>

// Drives a window run's frames: calls frame(realSeconds) once a display frame, with the real
// time since the previous call, until it returns false. Each platform has one (the desktop's
// paced loop, the browser's animation frames); the app takes it from its Host.
class MainLoop {
 public:
  using Frame = std::function<bool(float realSeconds)>;

  virtual ~MainLoop() = default;
  // Desktop: runs every frame here and returns after the last. Browser: hands the frames to
  // the page and returns at once; they go on after the caller has returned, so everything
  // frame uses must outlive it (finishesInRun() tells which).
  virtual void run(Frame frame) = 0;
  // True when run() returns only after the last frame.
  [[nodiscard]] virtual bool finishesInRun() const = 0;
};
