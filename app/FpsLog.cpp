/*
 * Adds up frame lengths and work times and writes a line once at least a second has passed since
 * the last. After the first call, each call to frame() closes the previous frame, whose length
 * becomes known only then, and opens a new one.
 */
#include "app/FpsLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

FpsLog::FpsLog(const std::string& path) : m_file(std::fopen(path.c_str(), "w")) {
  if (!m_file) {
    throw std::runtime_error("cannot open the FPS log \"" + path + "\": " + std::strerror(errno));
  }
}

FpsLog::~FpsLog() {
  std::fclose(m_file);
}

void FpsLog::frame(Clock::time_point start, double work) {
  if (!m_started) {
    // The first frame's start opens the first second; its own length is not known yet.
    m_started = true;
    m_secondStart = m_lastStart = start;
    m_workSum = m_workWorst = work;
    return;
  }
  const double length = std::chrono::duration<double>(start - m_lastStart).count();
  m_lastStart = start;
  ++m_frames;
  m_frameSum += length;
  m_frameWorst = std::max(m_frameWorst, length);
  const double elapsed = std::chrono::duration<double>(start - m_secondStart).count();
  // A line can cover more than a second: 50 frames in 1.25 s give 40.0 fps. The frame just closed
  // makes m_frames at least 1, so writeLine() never divides by zero.
  if (elapsed >= 1.0) {
    writeLine(elapsed);
    m_secondStart = start;
    m_frames = 0;
    m_frameSum = m_frameWorst = m_workSum = m_workWorst = 0;
  }
  // Added after the line is written, because this work belongs to the frame that start opens,
  // whose length is counted by the next call.
  m_workSum += work;
  m_workWorst = std::max(m_workWorst, work);
}

void FpsLog::writeLine(double seconds) {
  const double n = m_frames;
  const std::string line = fmt::format(
      "second {}: {} frames, {:.1f} fps, frame mean {:.2f} ms worst {:.2f} ms, work mean {:.2f} ms "
      "worst {:.2f} ms\n",
      m_lines + 1, m_frames, n / seconds, 1000 * m_frameSum / n, 1000 * m_frameWorst,
      1000 * m_workSum / n, 1000 * m_workWorst);
  ++m_lines;
  if ((std::fputs(line.c_str(), m_file) < 0 || std::fflush(m_file) != 0) && !m_failed) {
    m_failed = true;
    std::fprintf(stderr, "brickwave: cannot write the FPS log: %s\n", std::strerror(errno));
  }
}
