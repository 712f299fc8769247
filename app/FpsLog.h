#pragma once
#include <chrono>
#include <cstdio>
#include <string>

// Frame times of a run, one line a second of wall time:
//   second 3: 60 frames, 60.0 fps, frame mean 16.67 ms worst 17.20 ms, work mean 3.10 ms worst 4.80
//   ms
// A frame is the time from one frame's start to the next; work is the part spent in
// Engine::frame (the rest waits for the frame budget). Lines are flushed as they are written,
// so a run that is killed keeps its log.
class FpsLog {
 public:
  using Clock = std::chrono::steady_clock;

  // Throws std::runtime_error naming the path and the reason when the file cannot be opened.
  explicit FpsLog(const std::string& path);
  ~FpsLog();
  FpsLog(const FpsLog&) = delete;
  FpsLog& operator=(const FpsLog&) = delete;

  // One frame began at start and spent work seconds in the engine.
  void frame(Clock::time_point start, double work);
  [[nodiscard]] int linesWritten() const { return m_lines; }

 private:
  void writeLine(double seconds);

  std::FILE* m_file;
  bool m_started = false;
  Clock::time_point m_secondStart;
  Clock::time_point m_lastStart;
  int m_frames = 0;
  double m_frameSum = 0, m_frameWorst = 0, m_workSum = 0, m_workWorst = 0;
  int m_lines = 0;
  bool m_failed = false;  // told once on stderr
};
