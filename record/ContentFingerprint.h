#pragma once
#include <cstdint>
#include <string>

// What identifies the content a run played: FNV-1a (64 bits) over every file of the content
// folder the game reads (documents, level images, clips and sounds), in the order of their
// paths, each as its path under the folder, its size and its bytes. Notes beside them (a
// README, the clip maker) do not count. Two folders with one fingerprint play the same game.
class ContentFingerprint {
 public:
  // Throws SafeFileReader::Error when a file cannot be read.
  [[nodiscard]] static uint64_t of(const std::string& folder);
  // Sixteen hexadecimal digits.
  [[nodiscard]] static std::string text(uint64_t fingerprint);
};
