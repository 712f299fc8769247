#pragma once
#include <string>

// Where the game's data lives (game.json, level images, sounds). Defaults to the
// source tree's content/ folder; BRICKWAVE_CONTENT overrides it.
class ContentFolder {
 public:
  [[nodiscard]] static const std::string& path();
  static void setPath(std::string dir);
  // path() + "/" + relative
  [[nodiscard]] static std::string file(const std::string& relative);
};
