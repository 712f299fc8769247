/*
 * Keeps one shared set of options in memory and moves it to and from key=value text. A single
 * table of keys and members drives both directions, so what toText writes, parse reads back.
 * Loading swaps in the parsed set, while setting changes memory first and the file second.
 */
#include "play/field/DisplayOptions.h"

#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/core/DataFolder.h"
#include "platform/core/JsonGuard.h"
#include "platform/core/Log.h"
#include "record/SettingsFile.h"

namespace {
DisplayOptions g_current;

struct Field {
  const char* key;
  bool DisplayOptions::*member;
};
// A new option needs a row here as well as its member; without one it is neither written nor
// recognised.
constexpr Field kFields[] = {
    {"largeText", &DisplayOptions::largeText},
    {"fastForward", &DisplayOptions::fastForward},
    {"autoSpeedUp", &DisplayOptions::autoSpeedUp},
};

// Dropping \r lets files with Windows line ends parse; a line of blanks alone becomes empty.
std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}
}  // namespace

const DisplayOptions& DisplayOptions::current() {
  return g_current;
}

void DisplayOptions::use(const DisplayOptions& options) {
  g_current = options;
}

std::string DisplayOptions::toText() const {
  std::string out;
  for (const Field& f : kFields)
    out += std::string(f.key) + "=" + (this->*f.member ? "on" : "off") + "\n";
  return out;
}

DisplayOptions DisplayOptions::parse(const std::string& text, const std::string& file,
                                     std::string* errors) {
  // Starting from the defaults means a key that is absent or has a bad value keeps its default.
  // When a key appears twice, the last valid line wins.
  DisplayOptions o;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    // Only the first = splits the line, so "largeText=on=off" has the value "on=off" and is
    // rejected.
    const size_t eq = line.find('=');
    const std::string key = trimmed(line.substr(0, eq));
    const std::string value =
        eq == std::string::npos ? std::string() : trimmed(line.substr(eq + 1));
    std::string problem;
    const Field* field = nullptr;
    for (const Field& f : kFields) {
      if (key == f.key) field = &f;
    }
    if (eq == std::string::npos) {
      problem = "expected key=value, found " + JsonGuard::excerpt(line);
    } else if (!field) {
      problem = "unknown option " + JsonGuard::excerpt(key);
    } else if (value == "on") {
      o.*field->member = true;
    } else if (value == "off") {
      o.*field->member = false;
    } else {
      problem = "option \"" + key + "\" must be on or off, found " + JsonGuard::excerpt(value);
    }
    // n also counts blank and comment lines, so it matches the line in the file. With a null
    // errors, bad lines are skipped silently.
    if (!problem.empty() && errors)
      *errors += file + ":" + std::to_string(n) + ": " + problem + "\n";
  }
  return o;
}

void DisplayOptions::load() {
  // Resetting first leaves the defaults in force on both early returns below.
  g_current = DisplayOptions();
  std::optional<std::string> text;
  std::string path;
  try {
    path = DataFolder::file(kFileName);
    text = SettingsFile::readText(path);
  } catch (const std::runtime_error& e) {
    Log::info("display options: {}; using the defaults", e.what());
    return;
  }
  if (!text) return;
  std::string errors;
  g_current = parse(*text, path, &errors);
  if (!errors.empty()) Log::info("display options: skipped lines\n{}", errors);
}

std::string DisplayOptions::set(const DisplayOptions& options) {
  // Assigned before the write, so the choice holds for this run even if saving fails.
  g_current = options;
  try {
    SettingsFile::writeText(DataFolder::file(kFileName), options.toText());
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}
