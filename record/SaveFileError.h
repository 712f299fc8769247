#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

// A save file that cannot be read or written. offset() is the byte of the stream where a
// damaged file went wrong (none for I/O failures); the message already names it.
class SaveFileError : public std::runtime_error {
 public:
  explicit SaveFileError(const std::string& message) : std::runtime_error(message) {}
  SaveFileError(size_t offset, const std::string& problem)
      : std::runtime_error("save stream damaged at byte " + std::to_string(offset) + ": " +
                           problem),
        m_offset(offset) {}
  // The same error with the file it came from in front.
  SaveFileError(const std::string& context, const SaveFileError& inner)
      : std::runtime_error(context + ": " + inner.what()), m_offset(inner.m_offset) {}

  [[nodiscard]] std::optional<size_t> offset() const { return m_offset; }

 private:
  std::optional<size_t> m_offset;
};
