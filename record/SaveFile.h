#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

class UserLocalData;

// The save file on disk. Writes go to a temporary file in the same folder, flushed to the
// disk, then renamed over the old file, so a failed or interrupted save leaves the previous
// file whole. Both throw SaveFileError naming the path and what went wrong. Main thread only.
class SaveFile {
 public:
  // Larger files are refused unread: the record takes under 2 KiB.
  static constexpr size_t kMaxBytes = 16 * 1024 * 1024;

  // The record in the file at path; nullopt when there is no file there.
  [[nodiscard]] static std::optional<UserLocalData> load(const std::string& path);
  static void save(const std::string& path, const UserLocalData& record);

  // The file's bytes, nullopt when it does not exist.
  [[nodiscard]] static std::optional<std::vector<uint8_t>> readBytes(const std::string& path);
  // Replaces the file at path with bytes, atomically as above.
  static void writeBytes(const std::string& path, std::span<const uint8_t> bytes);
};
