/*
 * Collects log lines in a vector by installing its own sink and putting the former one back on
 * destruction; overlapping captures must therefore end in reverse order.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

// Captures log lines for the life of the fixture.
class LogCapture {
 public:
  // The sink holds this object's address, and each line is copied because the view may not outlast
  // the call.
  LogCapture() : m_previous(Log::setSink([this](std::string_view l) { lines.emplace_back(l); })) {}
  ~LogCapture() { Log::setSink(m_previous); }
  [[nodiscard]] bool has(std::string_view text) const {
    for (const std::string& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  Log::Sink m_previous;
};
