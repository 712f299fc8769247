#pragma once
#include <string>

// The player's display and pace options, kept in their own small file in the data folder
// ("display-options.txt", one key=value a line) so the save file's format stays as it is.
// Read and written as a settings file (SettingsFile): bounded, and a file that cannot be read
// is left alone.
struct DisplayOptions {
  bool largeText = false;   // bigger hit point labels
  bool fastForward = true;  // the fast-forward button shows when a round drags
  bool autoSpeedUp = true;  // x2 after a while without a block hit

  static constexpr const char* kFileName = "display-options.txt";

  // The options in use: the defaults until load() or set() runs.
  [[nodiscard]] static const DisplayOptions& current();
  // Reads the file of the data folder; a missing file gives the defaults. A line that cannot
  // be read is logged with the file and line and skipped; the file itself is left alone, and
  // one that cannot be read at all is not replaced by set() either.
  static void load();
  // Uses the options from now on and writes the file; returns the error text, empty on success.
  static std::string set(const DisplayOptions& options);
  // Uses the options from now on without writing them.
  static void use(const DisplayOptions& options);

  // The file's text and its reading; errors name the line and what is wrong.
  [[nodiscard]] std::string toText() const;
  [[nodiscard]] static DisplayOptions parse(const std::string& text, const std::string& file,
                                            std::string* errors);

  bool operator==(const DisplayOptions&) const = default;
};
