#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The command line of brickwave. parse() never exits: it returns the options or
// an error line, and the caller prints usage and exits 2 on an error.
struct AppOptions {
  bool headless = false;
  bool autoplay = false;
  bool help = false;
  bool showcase = false;  // the engine showcase instead of the game
  bool checkInvariants = false;
  int frames = 0;  // 0: run until the game or the bot ends
  uint64_t seed = 1;
  int levels = 0;  // bot: level attempts to play (0: no limit)
  std::string dataDir;
  std::string screenshotDir;
  int every = 60;
  std::string reportFile;
  std::string ads = "ready";
  std::string fpsLog;      // frame times, one line a second
  bool fullField = false;  // the benchmarks' full field instead of the game
  int width = 540;         // window or offscreen frame, 9:16 portrait like a phone
  int height = 960;

  struct Result;
  [[nodiscard]] static Result parse(std::span<char*> args);
  [[nodiscard]] static const char* usage();
};

struct AppOptions::Result {
  std::optional<AppOptions> options;
  std::string error;
};
