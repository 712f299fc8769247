#pragma once
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

// A small JSON settings file of its own in the data folder, for what the save file's format has
// no room for. Read whole; written through a temporary file and a rename, so a failed write
// never leaves half a file. Main thread only.
class SettingsFile {
 public:
  // A file that cannot be read, written, or holds something else; the text names the file.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // The file's one JSON object; nullopt when there is no file. Throws Error otherwise.
  [[nodiscard]] static std::optional<nlohmann::json> read(const std::string& file);
  static void write(const std::string& file, const nlohmann::json& doc);
};
