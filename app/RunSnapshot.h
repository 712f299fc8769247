#pragma once
#include <string>

class Engine;

// A read-only snapshot of a run as one JSON object, for a driver outside the game (the
// browser test reads it from the page): the active scene, the frame count, the balls in
// flight, the blocks with their hit points left and the pad's place on the screen (game
// scene only), the buttons a
// pointer can press now with their centres (pixels from the top left), the texts shown, and
// the record's level, gold and piggy-bank time stamp. Reading it changes nothing.
class RunSnapshot {
 public:
  [[nodiscard]] static std::string describe(Engine& engine);
};
