#pragma once
#include <string>

#include "record/SettingsFile.h"

// The volumes of the two sound groups, each 0..1 under the master volume: the music and every
// other sound. The save file's format has room for the master volume only, so these two live in
// a small JSON file of their own in the data folder, {"musicVolume": 1, "effectsVolume": 1}.
// Main thread only.
class SoundSettings {
 public:
  static constexpr const char* kFileName = "soundSettings.json";

  // A settings file that cannot be read or holds something else; the text names the file and
  // what is wrong in it.
  using Error = SettingsFile::Error;

  float musicVolume = 1;
  float effectsVolume = 1;

  // The data folder's file.
  [[nodiscard]] static std::string path();
  // The settings in the file; the defaults when there is no file. A member left out keeps its
  // default. Throws Error for a file that is not a JSON object or holds a volume that is not
  // a number from 0 to 1.
  [[nodiscard]] static SoundSettings load();
  // load(), or the defaults with a log line saying why the file was not used. The file itself
  // is left as it is until the next save() replaces it.
  [[nodiscard]] static SoundSettings loadOrDefault();
  // Writes the file through a temporary file and a rename, so a failed write never leaves half
  // a file. Throws Error naming the file when it cannot be written.
  void save() const;
  // save(), with a failure logged instead; returns whether it was written.
  bool saveOrLog() const;

  bool operator==(const SoundSettings&) const = default;
};
