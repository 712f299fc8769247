#pragma once
#include <string>
#include <vector>

#include "record/ReplayFile.h"

// The files of the data folder a run starts from, as a replay keeps them: the save and the
// settings files the game reads (display, sound, rating prompt). Nothing else of the folder
// changes how a game plays.
class ReplayStartFiles {
 public:
  // The ones in folder now; a missing or unreadable one is left out, as the game would find it.
  [[nodiscard]] static std::vector<ReplayStartFile> read(const std::string& folder);
  // Puts files into folder, only under the names read() reads. Throws std::runtime_error
  // naming a file that cannot be written.
  static void write(const std::vector<ReplayStartFile>& files, const std::string& folder);
};
