#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/ReplayFeed.h"
#include "record/ReplayFile.h"

class Clock;
class Engine;
class ReplayTaps;
class WebRequest;
struct ReportEntry;

// Plays a recorded run back into the engine it is installed in and checks, as it goes, that
// the run takes the recorded course. At the start of each frame it queues the frame's recorded
// input (after what the game's own bots queued, as when it was recorded) and brings the web
// responses and picked files due then; the taps answer the wall clock and the services from the
// recording. After each frame it checks what the recording checked: every kCheckEvery-th
// frame's checkpoint, each attempt's end frame and report line, readings and answers the game
// no longer asked for, and at the last attempt's end the record's bytes. The first difference
// found ends the replay after its frame (finished(), identical() false, difference() says
// what and where). The file is loaded and checked whole before anything plays.
class ReplayPlayer {
 public:
  // Reads the file at path and checks it. Throws ReplayFileError, or SafeFileReader::Error
  // when it cannot be read, saying what is wrong.
  [[nodiscard]] static ReplayFile load(const std::string& path);

  explicit ReplayPlayer(ReplayFile file);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Feeds engine's frames and puts the taps in place. Once, before the first frame.
  void install(Engine& engine, const Clock& inner);
  // The length of the frame about to run, as recorded.
  [[nodiscard]] float nextFrameSeconds();
  // After each of the engine's frames.
  void frameDone(Engine& engine);
  // An attempt ended in this frame, as report tells it.
  void attemptEnded(const ReportEntry& report);

  // The last recorded frame has run, or a difference was found.
  [[nodiscard]] bool finished() const { return m_done || !m_difference.empty(); }
  [[nodiscard]] bool identical() const { return m_done && m_difference.empty(); }
  // "frame F: what differs", empty while none is found.
  [[nodiscard]] const std::string& difference() const { return m_difference; }
  // One line on how the replay went.
  [[nodiscard]] std::string summary() const;
  [[nodiscard]] uint32_t frame() const { return m_frame; }
  [[nodiscard]] const ReplayFile& file() const { return m_file; }

 private:
  void feed(Engine& engine);
  void apply(const ReplayEvent& e, Engine& engine);
  void deliverWebResponses();
  void checkLeftovers();
  void checkAttemptsDue();
  void checkEnd();
  void diverge(const std::string& what);

  ReplayFile m_file;
  ReplayFeed m_input;
  ReplayFeed m_clock;
  ReplayFeed m_services;
  std::unique_ptr<ReplayTaps> m_taps;
  std::deque<std::shared_ptr<WebRequest>> m_requests;  // sent, waiting for their response
  uint32_t m_frame = 0;
  float m_seconds = 1.0f / 60.0f;
  size_t m_attempts = 0;  // attempts ended so far
  bool m_done = false;
  std::string m_difference;
};
