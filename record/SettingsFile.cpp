/*
 * Reads and writes small JSON settings files, turning reader and writer failures into Error.
 * read() goes through readText() and write() through writeText(). Those two share the leftAlone()
 * set: a failed read adds the file's name, and writing to a listed name throws.
 */
#include "record/SettingsFile.h"

#include <set>

#include "platform/core/JsonGuard.h"
#include "platform/core/SafeFileReader.h"
#include "platform/core/SafeFileWriter.h"

namespace {
// The files that could not be read this run; never replaced, the player may still want them.
std::set<std::string>& leftAlone() {
  static std::set<std::string> files;
  return files;
}
}  // namespace

std::optional<std::string> SettingsFile::readText(const std::string& file) {
  // Each read decides anew, so a file that reads well this time, or is gone, may be written again.
  leftAlone().erase(file);
  try {
    return SafeFileReader::readText(file, SafeFileReader::kSettingsBytes);
  } catch (const SafeFileReader::Error& e) {
    leftAlone().insert(file);
    throw Error(std::string(e.what()) + "; it is left as it is");
  }
}

#include "platform/core/DataFolder.h"

std::optional<nlohmann::json> SettingsFile::read(const std::string& file) {
  const std::optional<std::string> text = readText(file);
  if (!text) return std::nullopt;
  // Content refused from here on does not enter leftAlone(), so a later write may replace such a
  // file.
  if (const auto why = JsonGuard::refusal(*text, SafeFileReader::kSettingsBytes))
    throw Error(file + ": not valid JSON (" + *why + ")");
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) throw Error(file + ": not valid JSON");
  if (!doc.is_object()) throw Error(file + ": must hold one JSON object");
  return doc;
}

void SettingsFile::writeText(const std::string& file, std::string_view text) {
  if (leftAlone().count(file))
    throw Error(file + ": cannot be written (it could not be read, so it is left as it is)");
  try {
    SafeFileWriter::replace(file, text);
  } catch (const SafeFileWriter::Error& e) {
    throw Error(file + ": cannot be written (" + e.what() + ")");
  }
  DataFolder::persist();
}

void SettingsFile::write(const std::string& file, const nlohmann::json& doc) {
  writeText(file, doc.dump(2) + '\n');
}

std::string SettingsFile::quote(const nlohmann::json& value) {
  constexpr size_t kLongest = 40;
  // Escaping everything to ASCII keeps the cut at 40 bytes from splitting a character, and invalid
  // UTF-8 is replaced instead of throwing.
  const std::string text = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}
