/*
 * Hashes a folder's content files into one 64-bit number. of lists the files by extension, sorts
 * their relative paths and feeds path, size and bytes of each into one running Fnv, so a different
 * order of these steps gives different fingerprints.
 */
#include "record/ContentFingerprint.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/core/SafeFileReader.h"

namespace {
class Fnv {
 public:
  void add(std::string_view bytes) {
    for (char c : bytes) {
      m_value ^= static_cast<uint8_t>(c);
      m_value *= 0x100000001b3ull;
    }
  }
  void add(uint64_t n) {
    // Hashes the eight bytes in memory order, so the result depends on the machine's byte order.
    for (int i = 0; i < 8; ++i) add(std::string_view(reinterpret_cast<const char*>(&n) + i, 1));
  }
  [[nodiscard]] uint64_t value() const { return m_value; }

 private:
  uint64_t m_value = 0xcbf29ce484222325ull;
};

bool isContent(const std::filesystem::path& p) {
  const std::string ext = p.extension().string();
  for (const char* e : {".json", ".png", ".bwv", ".wav", ".ogg"}) {
    // The comparison is case-sensitive: a file ending in .PNG is left out.
    if (ext == e) return true;
  }
  return false;
}

std::vector<std::string> contentFiles(const std::filesystem::path& root) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && isContent(entry.path()))
      files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
  }
  // Directory iteration has no fixed order; without the sort one folder could give different
  // values.
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

uint64_t ContentFingerprint::of(const std::string& folder) {
  Fnv h;
  for (const std::string& file : contentFiles(folder)) {
    const std::optional<std::string> bytes =
        SafeFileReader::readText(folder + "/" + file, SafeFileReader::kSoundBytes);
    h.add(file);
    // The size fixes where these bytes end and the next path begins.
    h.add(static_cast<uint64_t>(bytes ? bytes->size() : 0));
    if (bytes) h.add(*bytes);
  }
  return h.value();
}

std::string ContentFingerprint::text(uint64_t fingerprint) {
  return fmt::format("{:016x}", fingerprint);
}
