#include "record/SoundSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"

using nlohmann::json;

namespace {
constexpr const char* kMusic = "musicVolume";
constexpr const char* kEffects = "effectsVolume";

void readVolume(const json& doc, const char* name, float& out, const std::string& file) {
  const auto it = doc.find(name);
  if (it == doc.end()) return;
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
      it->get<double>() > 1) {
    throw SoundSettings::Error(file + ": \"" + name + "\" must be a number from 0 to 1, not " +
                               it->dump());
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
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return settings;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error(file + ": cannot be opened");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw Error(file + ": not valid JSON");
  if (!doc.is_object()) throw Error(file + ": must hold one JSON object");
  readVolume(doc, kMusic, settings.musicVolume, file);
  readVolume(doc, kEffects, settings.effectsVolume, file);
  return settings;
}

SoundSettings SoundSettings::loadOrDefault() {
  try {
    return load();
  } catch (const std::exception& e) {
    Log::info("Sound settings: {}; playing at the default volumes", e.what());
    return {};
  }
}

void SoundSettings::save() const {
  const std::string file = path();
  const std::string temp = file + ".tmp";
  const json doc{{kMusic, musicVolume}, {kEffects, effectsVolume}};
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

bool SoundSettings::saveOrLog() const {
  try {
    save();
    return true;
  } catch (const std::exception& e) {
    Log::info("Sound settings: {}; the volumes stay as they are for this run", e.what());
    return false;
  }
}
