#pragma once
#include <functional>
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
  // Says that files in the folder were written and must outlast the run. A desktop's files
  // are on disk already and nothing happens; the browser's folder lives in memory and is
  // copied to the page's IndexedDB in the background. Writers call it after each file that
  // matters lands (a save, a settings file, analytics).
  static void persist();
  // What persist() does; the platform's host sets it, empty does nothing.
  static void setPersister(std::function<void()> persister);
};
