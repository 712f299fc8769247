#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/ContentFolder.h"
#include "record/GameContent.h"

// GameContent::load on an arbitrary game.json in a content folder of its own, the shipped
// level images linked in, so the file read and the image paths resolve as the game does
// them. A bad document must end in ContentError and nothing else.

namespace {

// A content folder in the temporary directory, removed at exit.
class ScratchContent {
 public:
  ScratchContent() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "content-loader-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("content_loader: mkdtemp");
      std::abort();
    }
    m_dir = pattern;
    std::filesystem::create_directory_symlink(
        std::filesystem::absolute(ContentFolder::file("levels")), m_dir / "levels");
  }
  ~ScratchContent() { std::filesystem::remove_all(m_dir); }
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;

  [[nodiscard]] const std::filesystem::path& dir() const { return m_dir; }

 private:
  std::filesystem::path m_dir;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchContent content;
  const std::filesystem::path& dir = content.dir();
  std::ofstream(dir / "game.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    (void)GameContent::load(dir.string());
  } catch (const ContentError&) {
  }
  return 0;
}
