#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/SafeFileReader.h"

class UserLocalData;

// The save file on disk, read through SafeFileReader and written through SafeFileWriter: a
// temporary file in the same folder, flushed to the disk, then renamed over the old file (the
// folder flushed after), so a failed or interrupted save leaves the previous file whole. Both
// throw SaveFileError naming the path and what went wrong.
class SaveFile {
 public:
  // Larger files are refused unread: the record takes under 2 KiB.
  static constexpr size_t kMaxBytes = SafeFileReader::kSaveBytes;

  // The record in the file at path; nullopt when there is no file there.
  [[nodiscard]] static std::optional<UserLocalData> load(const std::string& path);
  static void save(const std::string& path, const UserLocalData& record);

  // The file's bytes, nullopt when it does not exist. A file over kMaxBytes is damaged();
  // one that cannot be opened, or is not a regular file, is not.
  [[nodiscard]] static std::optional<std::vector<uint8_t>> readBytes(const std::string& path);
  // Replaces the file at path with bytes, atomically as above. Leftover temporary files of
  // earlier saves whose process is gone are removed first.
  static void writeBytes(const std::string& path, std::span<const uint8_t> bytes);
  // Removes the temporary files a killed save of path left beside it (SafeFileWriter's
  // pattern, of a process that has ended); the count removed. Any other file stays.
  static size_t removeLeftovers(const std::string& path);
};
