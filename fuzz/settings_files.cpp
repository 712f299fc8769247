#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "record/RatingPromptSettings.h"
#include "record/SoundSettings.h"

// Both JSON settings files holding arbitrary bytes, read as the game reads them at start-up
// through the data folder. Any input gives the defaults with a log line, or values in range;
// nothing throws past loadOrDefault and nothing grows with a claim the input makes.

namespace {

// A data folder in the temporary directory, removed at exit; the log is silenced.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "settings-files-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("settings_files: mkdtemp");
      std::abort();
    }
    m_dir = pattern;
    DataFolder::setPath(m_dir.string());
    (void)Log::setSink([](std::string_view) {});
  }
  ~ScratchFolder() { std::filesystem::remove_all(m_dir); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::filesystem::path m_dir;
};

void place(const std::string& file, const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFolder folder;
  place(SoundSettings::path(), data, size);
  const SoundSettings sound = SoundSettings::loadOrDefault();
  if (!(sound.musicVolume >= 0 && sound.musicVolume <= 1)) __builtin_trap();
  if (!(sound.effectsVolume >= 0 && sound.effectsVolume <= 1)) __builtin_trap();
  place(RatingPromptSettings::path(), data, size);
  const RatingPromptSettings rating = RatingPromptSettings::loadOrDefault();
  if (rating.victories < 0 || rating.playsToWait < 0) __builtin_trap();
  return 0;
}
