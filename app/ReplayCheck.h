#pragma once
#include <string>

#include "record/ReplayFile.h"

class Engine;

// The checks a replay keeps every ReplayFile::kCheckEvery frames (ReplayCheckpoint): taken from
// the active scene after a frame, the same way while recording and while playing back. Taking
// one allocates nothing.
class ReplayCheck {
 public:
  [[nodiscard]] static ReplayCheckpoint take(Engine& engine);
  // What differs between two checkpoints, for the player: "balls 12 (recorded 11)", or the
  // field's positions, or the rest of the game's state.
  [[nodiscard]] static std::string difference(const ReplayCheckpoint& recorded,
                                              const ReplayCheckpoint& replayed);
};
