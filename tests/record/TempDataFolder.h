/*
 * Gives a test its own directory under the system's temporary path and makes it the data folder
 * for as long as the object lives. That path is shared by the whole process and the destructor
 * sets it to empty, not to an earlier value, so two of these objects shouldn't overlap. When the
 * directory can't be made, made() returns false.
 */
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/DataFolder.h"

// A data folder of its own for one test, removed with everything in it afterwards.
class TempDataFolder {
 public:
  TempDataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brickwave-record-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer; on failure
    // m_path stays empty.
    if (::mkdtemp(pattern.data())) m_path = pattern;
    DataFolder::setPath(m_path.string());
  }
  ~TempDataFolder() {
    DataFolder::setPath("");
    std::error_code ec;
    // The error_code form reports file errors without throwing out of a destructor.
    std::filesystem::remove_all(m_path, ec);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  [[nodiscard]] bool made() const { return !m_path.empty(); }
  [[nodiscard]] std::filesystem::path save() const { return m_path / "savedGames.gd"; }
  [[nodiscard]] std::filesystem::path file(const std::string& name) const { return m_path / name; }
  // The names in the folder, sorted.
  [[nodiscard]] std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(m_path))
      found.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so sorting makes the list comparable.
    std::sort(found.begin(), found.end());
    return found;
  }

  static std::vector<uint8_t> read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path m_path;
};
