#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The one way the game and the tool read a file that comes from outside: settings, content
// documents, level images, clips, sounds, the save. The file is opened without blocking, so a
// pipe in its place cannot hang the game; anything but a regular file (a pipe, a device, a
// folder; a link is followed and its target checked the same way) is refused; a file larger
// than the cap of its kind is refused before any byte of it is read, and one that grows while
// it is read stops at the cap. Errors name the file and the reason. Any thread.
class SafeFileReader {
 public:
  // Caps by kind of file: what the largest shipped or written file needs, times a margin.
  static constexpr size_t kSettingsBytes = 16 * 1024;      // written files take under 100 B
  static constexpr size_t kDocumentBytes = 1024 * 1024;    // game.json takes 30 KiB
  static constexpr size_t kImageBytes = 1024 * 1024;       // a level image under 2 KiB
  static constexpr size_t kClipBytes = 1024 * 1024;        // a shipped clip under 14 KiB
  static constexpr size_t kSoundBytes = 16 * 1024 * 1024;  // 8 s of music as WAV: 700 KiB
  static constexpr size_t kSaveBytes = 16 * 1024 * 1024;   // a record under 2 KiB

  enum class Reason {
    CannotOpen,  // no permission, a link loop, ...: the file is there but cannot be had
    NotRegular,  // a pipe, a device, a folder or a socket
    TooLarge,    // over the cap of its kind
    CannotRead,  // a read failed part-way
  };

  // what() is "<path>: <reason text>"; reasonText() is the part after the colon.
  class Error : public std::runtime_error {
   public:
    Error(std::string path, Reason reason, std::string reasonText);
    [[nodiscard]] const std::string& path() const { return m_path; }
    [[nodiscard]] Reason reason() const { return m_reason; }
    [[nodiscard]] const std::string& reasonText() const { return m_reasonText; }

   private:
    std::string m_path;
    Reason m_reason;
    std::string m_reasonText;
  };

  // The file's bytes; nullopt when nothing is at path (nor a dangling link). Throws Error.
  [[nodiscard]] static std::optional<std::string> readText(const std::string& path,
                                                           size_t maxBytes);
  [[nodiscard]] static std::optional<std::vector<uint8_t>> readBytes(const std::string& path,
                                                                     size_t maxBytes);
};
