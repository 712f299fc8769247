#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A file the replay starts from, as it was in the data folder when the run began.
struct ReplayStartFile {
  std::string name;  // a plain file name, no folders
  std::vector<uint8_t> bytes;
};

// One attempt of the recorded run, as its report line tells it.
struct ReplayAttempt {
  uint32_t endFrame = 0;  // the frame at whose end the attempt was over
  uint32_t frames = 0;    // its length: it began frames before endFrame
  std::string report;     // its report line
};

// The state of the run after a checked frame: a hash of the play field (every ball's position
// and velocity, every block's position and step speed, the lists' sizes), a hash of the rest
// (the random source, the game clock, the record's currencies and the active scene's name),
// and the figures a divergence is told by.
struct ReplayCheckpoint {
  uint64_t field = 0;
  uint32_t state = 0;
  uint32_t balls = 0;
  uint32_t blocks = 0;
  int64_t score = 0;

  friend bool operator==(const ReplayCheckpoint&, const ReplayCheckpoint&) = default;
};

// A recorded run up to the end of one attempt: how the run was started, the files it started
// from, the events from outside with their frames, the checks every kCheckEvery frames and how
// the attempt ended. The layout is in the README ("Replays"); encode() and decode() are its one
// writer and reader. decode() refuses anything but a whole, undamaged file of this version,
// whose every event it has read and checked.
struct ReplayFile {
  static constexpr char kMagic[8] = {'B', 'W', 'R', 'E', 'P', 'L', 'A', 'Y'};
  static constexpr uint16_t kVersion = 1;
  static constexpr uint32_t kCheckEvery = 60;
  static constexpr size_t kMaxBytes = 64 * 1024 * 1024;
  static constexpr size_t kMaxStartFileBytes = 16 * 1024 * 1024;

  // The build that recorded it and the content it played.
  std::string build;
  uint64_t content = 0;
  // How the run was started.
  uint64_t seed = 1;
  uint32_t width = 540;
  uint32_t height = 960;
  std::string firstScene;
  std::string ads;
  bool drawn = false;  // a window or screenshots: the frames were drawn
  std::string bot;     // empty: a person played; else the autoplay bot's kind
  uint32_t botLevels = 0;
  std::vector<ReplayStartFile> files;
  // The run's attempts up to this file's, which is the last.
  std::vector<ReplayAttempt> attempts;
  std::vector<uint8_t> finalRecord;  // the save file's bytes for the record at the end
  // The three tapes (ReplayTape).
  std::vector<uint8_t> input;
  std::vector<uint8_t> clock;
  std::vector<uint8_t> services;
  // After frames kCheckEvery, 2 * kCheckEvery, ... up to the last attempt's end.
  std::vector<ReplayCheckpoint> checks;

  [[nodiscard]] const ReplayAttempt& attempt() const { return attempts.back(); }
  [[nodiscard]] uint32_t endFrame() const {
    return attempts.empty() ? 0 : attempts.back().endFrame;
  }

  [[nodiscard]] std::vector<uint8_t> encode() const;
  // Throws ReplayFileError saying what is wrong.
  [[nodiscard]] static ReplayFile decode(std::span<const uint8_t> bytes);
  // CRC-32 (as zip and PNG compute it) of bytes; a file ends with that of all before it.
  [[nodiscard]] static uint32_t checksum(std::span<const uint8_t> bytes);
  // Whether name may be a start file's: letters, digits, '.', '-' and '_', not led by a dot.
  [[nodiscard]] static bool plainFileName(std::string_view name);
};
