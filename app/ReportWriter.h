#pragma once
#include <string>

struct ReportEntry;

// Appends one JSON object per line to a report file (SafeFileWriter::append: a whole line or
// nothing, never through a link). The file is opened for each line, so every finished attempt
// is on disk even if the run dies later.
class ReportWriter {
 public:
  // An empty path writes nothing.
  explicit ReportWriter(std::string path) : m_path(std::move(path)) {}

  // Throws std::runtime_error naming the file when it cannot be written.
  void append(const ReportEntry& report) const;
  [[nodiscard]] const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};
