/*
 * Keeps two volumes in a JSON file through SettingsFile. load() starts from the member defaults
 * and lets readVolume() overwrite those the document holds, under the same keys save() writes.
 * loadOrDefault() and saveOrLog() wrap the two and turn a std::exception into a log line.
 */
#include "record/SoundSettings.h"

#include <cmath>

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "record/SettingsFile.h"

using nlohmann::json;

namespace {
constexpr const char* kMusic = "musicVolume";
constexpr const char* kEffects = "effectsVolume";

void readVolume(const json& doc, const char* name, float& out, const std::string& file) {
  const auto it = doc.find(name);
  if (it == doc.end()) return;
  // is_number() has to come first, because get<double>() throws its own error on a string or an
  // object. A value such as 1.5 is refused, not clamped.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
      it->get<double>() > 1) {
    throw SoundSettings::Error(file + ": \"" + name + "\" must be a number from 0 to 1, not " +
                               SettingsFile::quote(*it));
  }
  out = it->get<float>();
}
}  // namespace

std::string SoundSettings::path() {
  return DataFolder::file(kFileName);
}

SoundSettings SoundSettings::load() {
  const std::string file = path();
  SoundSettings settings;
  const std::optional<json> doc = SettingsFile::read(file);
  if (!doc) return settings;
  readVolume(*doc, kMusic, settings.musicVolume, file);
  readVolume(*doc, kEffects, settings.effectsVolume, file);
  return settings;
}

SoundSettings SoundSettings::loadOrDefault() {
  try {
    return load();
  } catch (const std::exception& e) {
    Log::info("Sound settings: {}; playing at the default volumes", e.what());
    // Both volumes go back to their defaults, even if musicVolume was read well before
    // effectsVolume was refused.
    return {};
  }
}

void SoundSettings::save() const {
  SettingsFile::write(path(), json{{kMusic, musicVolume}, {kEffects, effectsVolume}});
}

bool SoundSettings::saveOrLog() const {
  try {
    save();
    return true;
  } catch (const std::exception& e) {
    Log::info("Sound settings: {}; the volumes stay as they are for this run", e.what());
    return false;
  }
}
