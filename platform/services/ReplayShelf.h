#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The replays of the attempts played in this run, as the game's screens reach them: the result
// screens watch and keep the last one, the options screen exports it. The app installs its own
// while it records; the stand-in (ReplayShelfStandIn) has none. Services holds the installed
// one. Main thread only.
class ReplayShelf {
 public:
  struct Outcome {
    bool ok = false;
    std::string message;  // for the player: what happened, or why nothing did
  };
  struct File {
    std::string name;
    std::vector<uint8_t> bytes;
  };

  virtual ~ReplayShelf() = default;
  // Whether the last attempt played has its replay.
  [[nodiscard]] virtual bool hasLast() const = 0;
  // Plays the last attempt's replay back (on a desktop, in a window of its own).
  virtual Outcome watchLast() = 0;
  // Keeps the last attempt's replay past the ones kept only for a while.
  virtual Outcome keepLast() = 0;
  // The last attempt's replay file; nullopt when there is none.
  [[nodiscard]] virtual std::optional<File> lastFile() const = 0;
  // Waits until every replay handed over is written (the run is ending).
  virtual void flush() = 0;
};
