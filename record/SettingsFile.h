#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// A small settings file of its own in the data folder, for what the save file's format has no
// room for. Read whole through SafeFileReader (at most SafeFileReader::kSettingsBytes, JSON at
// most JsonGuard::kMaxDepth deep); written through SafeFileWriter, so a failed write never
// leaves half a file. A file that could not be had at all when it was read (no permission, a
// pipe or a device in its place, far too large) is left alone for the rest of the run, as the
// save is: write() refuses to replace it. Main thread only.
class SettingsFile {
 public:
  // A file that cannot be read, written, or holds something else; the text names the file.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // The file's text; nullopt when there is no file. Throws Error otherwise.
  [[nodiscard]] static std::optional<std::string> readText(const std::string& file);
  // The file's one JSON object; nullopt when there is no file. Throws Error otherwise.
  [[nodiscard]] static std::optional<nlohmann::json> read(const std::string& file);
  // Throw Error naming the file when it cannot be written or is left alone.
  static void writeText(const std::string& file, std::string_view text);
  static void write(const std::string& file, const nlohmann::json& doc);
  // A value as a message quotes it: compact JSON, cut short past a few dozen characters.
  [[nodiscard]] static std::string quote(const nlohmann::json& value);
};
