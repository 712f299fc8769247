#pragma once
#include <cstdint>
#include <functional>
#include <string>

class ReplayFeed;
class ReplayTape;

// What a taped service needs of the recorder or of the player that installed it: the frame the
// run is in (0 before the first), and either the tape its answers go on (recording) or the
// feed they come from and where a difference is told (playing back). Neither owns anything.
struct ReplayLink {
  const uint32_t* frame = nullptr;
  ReplayTape* tape = nullptr;
  ReplayFeed* feed = nullptr;
  std::function<void(const std::string&)> diverged;

  [[nodiscard]] bool playing() const { return feed != nullptr; }
  [[nodiscard]] uint32_t now() const { return *frame; }
};
