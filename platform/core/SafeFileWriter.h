#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// The one way the game writes its files: the save, every settings file, analytics and the
// report. Any thread.
//
// replace() writes a temporary file beside the target, named after it, this process and a
// count ("savedGames.gd.brickwave-tmp-<pid>-<n>"), created exclusively and never through a
// link, then flushes it to the disk, renames it over the target and flushes the folder: an
// interrupted or failed write leaves the old file whole, and nothing but that one name is
// ever created or removed. removeLeftovers() takes away only names of that pattern whose
// process is gone, so a player's own copies ("savedGames.gd.backup") and the files of a game
// still running are never touched.
class SafeFileWriter {
 public:
  // What failed, without the file's name: what() is "cannot <doing>: <reason>" ("cannot
  // write: File too large"); error() is the errno behind it.
  class Error : public std::runtime_error {
   public:
    Error(const std::string& doing, std::string reason, int error)
        : std::runtime_error("cannot " + doing + ": " + reason),
          m_reason(std::move(reason)),
          m_error(error) {}
    [[nodiscard]] const std::string& reason() const { return m_reason; }
    [[nodiscard]] int error() const { return m_error; }

   private:
    std::string m_reason;
    int m_error;
  };

  // Replaces path with bytes as above, removing leftovers of path first. Throws Error; the old
  // file is then as it was and no temporary file is left.
  static void replace(const std::string& path, std::string_view bytes);
  // Appends one whole line to path (made when missing), or nothing: a write cut short (a full
  // disk, a size limit) is taken back. A link or anything but a regular file is refused,
  // without blocking on a pipe. Not flushed to the disk: a line lost to a power cut is not
  // worth a wait at every event.
  static void append(const std::string& path, std::string_view line);
  // Removes the temporary files of replace(path) whose process has ended; the count removed.
  static size_t removeLeftovers(const std::string& path);
  // Whether name is one of replace()'s temporary names for a target file named target.
  [[nodiscard]] static bool isTemporaryName(std::string_view name, std::string_view target);
  // Past a file-size limit (ulimit -f) a write raises SIGXFSZ, whose default ends the process;
  // ignored, the write fails with EFBIG and is reported. A handler someone installed is kept.
  static void ignoreFileSizeSignal();
};
