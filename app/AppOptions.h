#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/BotModel.h"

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
  // The screen: the window, the offscreen surface or the null back end.
  static constexpr int kMinSide = 120;
  static constexpr int kMaxSide = 4096;
  int width = 540;
  int height = 960;
  std::string reportFile;
  std::string ads = "ready";
  std::string fpsLog;        // frame times, one line a second
  bool fullField = false;    // the benchmarks' full field instead of the game
  std::string soundLogFile;  // one line per sound started
  // The first scene: "Logo", "Menu", "Loading" or "MainGame"; empty: the logo scene in a
  // window, "MainGame" headless. --from-menu sets "Menu".
  std::string scene;
  BotModel bot = BotModel::Perfect;  // --bot: whose hands the bot plays with
  std::string replayFile;            // --replay: play this recorded run back instead

  struct Result;
  [[nodiscard]] static Result parse(std::span<char*> args);
  [[nodiscard]] static const char* usage();
  // The scene the run starts in, the default filled in.
  [[nodiscard]] std::string firstScene() const;
};

struct AppOptions::Result {
  std::optional<AppOptions> options;
  std::string error;
};
