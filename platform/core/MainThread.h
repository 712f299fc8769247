#pragma once
#include <functional>

// Work handed back to the main thread by background threads (web requests, the
// background scene load, service stand-ins). Thread-safe to post; the frame loop
// runs the posted work at the start of the next frame, in posting order.
class MainThread {
 public:
  static void post(std::function<void()> work);
  static void runPosted();
  [[nodiscard]] static bool hasPending();
};
