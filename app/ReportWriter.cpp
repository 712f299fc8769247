/*
 * Appends each report as one line of JSON; an empty path turns reporting off.
 */
#include "app/ReportWriter.h"

#include <fstream>
#include <stdexcept>

#include "app/ReportEntry.h"

void ReportWriter::append(const ReportEntry& report) const {
  if (m_path.empty()) return;
  std::ofstream out(m_path, std::ios::app);
  if (out) out << report.toJson() << '\n';
  // A failed open ends here too.
  if (!out) throw std::runtime_error("cannot write the report file \"" + m_path + "\"");
}
