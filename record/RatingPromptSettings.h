#pragma once
#include <string>

#include "record/SettingsFile.h"

// When the rating prompt may ask: only on a victory screen, from the third victory on, and not
// for ten result screens after the player chose "later". The save file's format has room for
// willAskForRate only, so the two counters live in a small JSON file of the data folder,
// {"victories": 3, "playsToWait": 0}. Main thread only.
class RatingPromptSettings {
 public:
  static constexpr const char* kFileName = "ratingPrompt.json";
  static constexpr int kFirstAskingVictory = 3;
  static constexpr int kPlaysAfterLater = 10;

  // A settings file that cannot be read or holds something else; the text names the file and
  // what is wrong in it.
  using Error = SettingsFile::Error;

  int victories = 0;    // victory screens shown, ever
  int playsToWait = 0;  // result screens still to pass before the prompt may ask again

  // A result screen shows: counts the victory and one screen of the wait. True when the
  // prompt asks on this screen.
  [[nodiscard]] bool resultShown(bool victory, bool willAskForRate);
  // The player chose "later".
  void later() { playsToWait = kPlaysAfterLater; }

  // The data folder's file.
  [[nodiscard]] static std::string path();
  // The counters in the file; zero when there is no file. Throws Error for a file that is not
  // a JSON object or holds a counter that is not a whole number from 0 up.
  [[nodiscard]] static RatingPromptSettings load();
  // load(), or zero counters with a log line saying why the file was not used.
  [[nodiscard]] static RatingPromptSettings loadOrDefault();
  // Writes the file through a temporary file and a rename. Throws Error naming the file.
  void save() const;
  bool saveOrLog() const;

  bool operator==(const RatingPromptSettings&) const = default;
};
