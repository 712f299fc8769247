#include "record/RatingPromptSettings.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"

using nlohmann::json;

namespace {
constexpr const char* kVictories = "victories";
constexpr const char* kPlaysToWait = "playsToWait";

void readCount(const json& doc, const char* name, int& out, const std::string& file) {
  const auto it = doc.find(name);
  if (it == doc.end()) return;
  if (!it->is_number_integer() || it->get<long long>() < 0 ||
      it->get<long long>() > 1'000'000'000) {
    throw RatingPromptSettings::Error(file + ": \"" + name +
                                      "\" must be a whole number from 0 up, not " + it->dump());
  }
  out = it->get<int>();
}
}  // namespace

bool RatingPromptSettings::resultShown(bool victory, bool willAskForRate) {
  if (victory) ++victories;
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
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return settings;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error(file + ": cannot be opened");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw Error(file + ": not valid JSON");
  if (!doc.is_object()) throw Error(file + ": must hold one JSON object");
  readCount(doc, kVictories, settings.victories, file);
  readCount(doc, kPlaysToWait, settings.playsToWait, file);
  return settings;
}

RatingPromptSettings RatingPromptSettings::loadOrDefault() {
  try {
    return load();
  } catch (const std::exception& e) {
    Log::info("Rating prompt settings: {}; counting from zero", e.what());
    return {};
  }
}

void RatingPromptSettings::save() const {
  const std::string file = path();
  const std::string temp = file + ".tmp";
  const json doc{{kVictories, victories}, {kPlaysToWait, playsToWait}};
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw Error(file + ": cannot be written (" + temp + " could not be made)");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw Error(file + ": cannot be written (" + ec.message() + ")");
  }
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
