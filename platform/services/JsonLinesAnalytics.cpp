#include "platform/services/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/core/Time.h"

JsonLinesAnalytics::JsonLinesAnalytics(std::string path) : m_path(std::move(path)) {}

void JsonLinesAnalytics::initializeSdk() {
  if (m_initialized) return;
  m_initialized = true;
  Log::write("Analytics SDK initialised");
}

std::string JsonLinesAnalytics::path() const {
  return m_path.empty() ? DataFolder::file(kFileName) : m_path;
}

void JsonLinesAnalytics::customEvent(std::string_view name, const EventData& data) {
  if (name.empty()) {
    Log::write("Analytics: refused an event without a name");
    return;
  }
  nlohmann::ordered_json line;
  line["event"] = std::string(name);
  line["frame"] = Time::frameCount();
  line["data"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : data) line["data"][key] = value;
  // Events never throw at the game: an unwritable folder is a log line.
  std::string file;
  try {
    file = path();
    SafeFileWriter::append(
        file, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    reportAppend(file, {});
  } catch (const SafeFileWriter::Error& e) {
    reportAppend(file, e.reason());
  } catch (const std::exception& e) {
    Log::info("Analytics: event \"{}\" not recorded: {}", name, e.what());
  }
}

// A full disk would fail every event: it is told once, and events keep being tried quietly so
// they come back when space does. A success ends the quiet, so a later failure is told again.
void JsonLinesAnalytics::reportAppend(const std::string& file, const std::string& error) {
  if (!error.empty() && !m_failing)
    Log::info("Analytics: cannot append to \"{}\": {}", file, error);
  m_failing = !error.empty();
  if (error.empty()) DataFolder::persist();
}
