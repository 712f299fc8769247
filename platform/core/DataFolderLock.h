#pragma once
#include <string>

// One game per data folder: an exclusive lock (flock) on the folder's lock file, taken at
// start and held until the process ends. A second game on the same folder is told so and
// stops, so two processes never write the same save or remove each other's temporary files.
// Main thread only.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "brickwave.lock";
  static constexpr const char* kHeldMessage = "Brickwave is already running with this data folder";

  enum class Outcome {
    Taken,          // this process holds the folder now (or already did)
    HeldElsewhere,  // another process holds it: say kHeldMessage and stop
    Unavailable,    // the lock file cannot be made (a read-only folder): play goes on unlocked
  };
  struct Result {
    Outcome outcome = Outcome::Taken;
    // For Unavailable, why; empty otherwise, and when the folder itself cannot be made (the
    // saves tell that).
    std::string detail;
  };

  // Takes the lock of DataFolder::path(); the folder is made when missing. Taking it again
  // for the same folder keeps the lock; another folder's lock replaces it.
  static Result take();
  // Lets the lock go (tests; the process's end does it otherwise).
  static void release();
};
