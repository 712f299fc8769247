/*
 * Adds a report as one line of JSON, turning a failed append into an error that names the file.
 */
#include "app/ReportWriter.h"

#include <stdexcept>

#include "app/ReportEntry.h"
#include "platform/core/SafeFileWriter.h"

void ReportWriter::append(const ReportEntry& report) const {
  if (m_path.empty()) return;
  try {
    SafeFileWriter::append(m_path, report.toJson() + '\n');
  } catch (const SafeFileWriter::Error& e) {
    throw std::runtime_error("cannot write the report file \"" + m_path + "\": " + e.reason());
  }
}
