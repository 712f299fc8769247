#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

// A save file that cannot be read or written. damaged() tells a file that was read and found
// bad (worth setting aside) from one that could not be opened, read or written at all (left
// alone). offset() is the byte of the stream where a damaged file went wrong, when there is
// one; the message already names it.
class SaveFileError : public std::runtime_error {
 public:
  explicit SaveFileError(const std::string& message) : std::runtime_error(message) {}
  SaveFileError(size_t offset, const std::string& problem)
      : std::runtime_error("save stream damaged at byte " + std::to_string(offset) + ": " +
                           problem),
        m_offset(offset),
        m_damaged(true) {}
  // The same error with the file it came from in front.
  SaveFileError(const std::string& context, const SaveFileError& inner)
      : std::runtime_error(context + ": " + inner.what()),
        m_offset(inner.m_offset),
        m_damaged(inner.m_damaged) {}
  // A file read and found bad as a whole (too large, say), with no byte to point at.
  [[nodiscard]] static SaveFileError damagedFile(const std::string& message) {
    SaveFileError e(message);
    e.m_damaged = true;
    return e;
  }

  [[nodiscard]] std::optional<size_t> offset() const { return m_offset; }
  [[nodiscard]] bool damaged() const { return m_damaged; }

 private:
  std::optional<size_t> m_offset;
  bool m_damaged = false;
};
