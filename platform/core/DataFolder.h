#pragma once
#include <string>

// The app's persistent data folder (save file, analytics). Defaults to
// $XDG_DATA_HOME/brickwave, else ~/.local/share/brickwave; --data-dir and tests
// override it with setPath(). Main thread only.
class DataFolder {
 public:
  // The folder, created (with its parents) on first use after each setPath(), and again
  // whenever it has vanished since.
  // Throws std::runtime_error naming the folder when it cannot be created.
  [[nodiscard]] static const std::string& path();
  // Uses dir from now on; an empty dir goes back to the default.
  static void setPath(std::string dir);
  // path() + "/" + name
  [[nodiscard]] static std::string file(const std::string& name);
};
