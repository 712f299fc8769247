#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "record/ReplayFile.h"
#include "record/ReplayTape.h"

class Clock;
class Engine;
class ReplayTaps;
struct ReportEntry;

// Records the run it is installed in, frame by frame, and makes a replay file at the end of
// each attempt (ReplayFile). At the start of each frame, after the frame's own pump, it writes
// down what came from outside since the last frame ended: the frame's length when it changed,
// the screen's size when it changed, and the pointer, key, focus and pause events queued by
// the pump or a test's hands (what the game's own bots queued during the last frame is not
// taped: they play again in the replay). The taps write down the wall clock's readings and the
// services' answers. After every kCheckEvery-th frame it keeps a checkpoint. Nothing here
// allocates per frame while the tapes fit what is reserved.
class ReplayRecorder {
 public:
  static constexpr size_t kInputReserve = 1 << 20;  // about half an hour of a person's play
  static constexpr size_t kSmallReserve = 16 * 1024;
  static constexpr size_t kCheckReserve = 3600;  // an hour of checks

  // header: how the run was started, the files it started from; its attempts and tapes empty.
  explicit ReplayRecorder(ReplayFile header);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Taps engine's frames (pump, which may be empty, still runs first), the wall clock (inner
  // is read) and the services installed now. Once, before the first frame.
  void install(Engine& engine, std::function<void(Engine&)> pump, const Clock& inner);
  // After each of the engine's frames.
  void frameDone(Engine& engine);
  // The attempt under way ended in this frame, as report tells it.
  void attemptEnded(const ReportEntry& report);

  // Called with each attempt's replay file (its bytes and the attempt's number in the run),
  // after the attempt's last frame.
  std::function<void(std::vector<uint8_t> bytes, int attempt)> onFile;

 private:
  void capture(Engine& engine);
  void writeFile();

  ReplayFile m_file;  // the header and the attempts so far
  ReplayTape m_input{kInputReserve};
  ReplayTape m_clock{kSmallReserve};
  ReplayTape m_services{kSmallReserve};
  std::vector<ReplayCheckpoint> m_checks;
  std::unique_ptr<ReplayTaps> m_taps;
  uint32_t m_frame = 0;
  float m_seconds = -1;  // the last frame length taped
  int m_width = 0;
  int m_height = 0;
  // What the game itself had queued when the last frame ended: the next frame's own input.
  size_t m_ownPointer = 0;
  size_t m_ownKeys = 0;
  size_t m_ownAppEvents = 0;
  bool m_attemptEnded = false;
};
