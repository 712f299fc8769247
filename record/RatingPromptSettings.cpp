/*
 * Counts victory screens and the screens left to wait, decides from them whether a result screen
 * may ask for a rating, and keeps both counters in a JSON file. Loading starts from zero counters
 * and overwrites those the file names, so an absent key stays 0. resultShown() changes memory
 * only; the new counts reach the disk when save() or saveOrLog() is called.
 */
#include "record/RatingPromptSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "record/SettingsFile.h"

using nlohmann::json;

namespace {
constexpr const char* kVictories = "victories";
constexpr const char* kPlaysToWait = "playsToWait";

void readCount(const json& doc, const char* name, int& out, const std::string& file) {
  const auto it = doc.find(name);
  if (it == doc.end()) return;
  // The upper bound keeps the value within int and leaves room for later increments. 3.0 is
  // refused as well, since JSON stores it as a float.
  if (!it->is_number_integer() || it->get<long long>() < 0 ||
      it->get<long long>() > 1'000'000'000) {
    throw RatingPromptSettings::Error(file + ": \"" + name +
                                      "\" must be a whole number from 0 up, not " +
                                      SettingsFile::quote(*it));
  }
  out = it->get<int>();
}
}  // namespace

bool RatingPromptSettings::resultShown(bool victory, bool willAskForRate) {
  if (victory) ++victories;
  // Tested before the countdown below: with playsToWait 1 this screen stays silent and the next
  // may ask, so a wait of 10 silences ten whole screens, defeats included.
  const bool ask =
      victory && willAskForRate && victories >= kFirstAskingVictory && playsToWait == 0;
  if (playsToWait > 0) --playsToWait;
  return ask;
}

std::string RatingPromptSettings::path() {
  return DataFolder::file(kFileName);
}

RatingPromptSettings RatingPromptSettings::load() {
  const std::string file = path();
  RatingPromptSettings settings;
  const std::optional<json> doc = SettingsFile::read(file);
  if (!doc) return settings;
  readCount(*doc, kVictories, settings.victories, file);
  readCount(*doc, kPlaysToWait, settings.playsToWait, file);
  return settings;
}

RatingPromptSettings RatingPromptSettings::loadOrDefault() {
  // load() fills a local object, so one bad counter discards the good one too.
  try {
    return load();
  } catch (const std::exception& e) {
    Log::info("Rating prompt settings: {}; counting from zero", e.what());
    return {};
  }
}

void RatingPromptSettings::save() const {
  SettingsFile::write(path(), json{{kVictories, victories}, {kPlaysToWait, playsToWait}});
}

bool RatingPromptSettings::saveOrLog() const {
  try {
    save();
    return true;
  } catch (const std::exception& e) {
    Log::info("Rating prompt settings: {}", e.what());
    return false;
  }
}
