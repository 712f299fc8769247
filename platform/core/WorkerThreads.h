#pragma once
#include <functional>

// Work that must not hold up a frame (a web transfer), on threads of its own where the build
// has them: run() starts it on a new thread, joined when it is found finished at a later run()
// or, at the latest, when the program ends. The browser build is single-threaded (threads
// there need a cross-origin isolated page), so there run() does the work before it returns.
// Callers that hand results back go through MainThread either way. Thread-safe.
class WorkerThreads {
 public:
  // False in a single-threaded build.
  [[nodiscard]] static bool available();
  static void run(std::function<void()> work);
};
