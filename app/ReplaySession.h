#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "record/ReplayFile.h"

struct AppOptions;
class Engine;
class Renderer;
class ReplayPlayer;
class ReplayRecorder;
class SkippableRenderer;
struct ReportEntry;

// What a run adds for its replays, in one place for the program's loop. A run that records
// (every game; not the showcase or the stress field) taps its frames into a ReplayRecorder
// and puts each attempt's replay on the shelf (DesktopReplayShelf). A run started with
// --replay plays the file back (ReplayPlayer) from the options and the files it recorded, in
// a temporary data folder of its own, headless or in the viewer's window (ReplayViewer).
class ReplaySession {
 public:
  // The build a replay names: the commit the tree was configured at, the compiler, the type.
  [[nodiscard]] static const char* buildId();

  // For a run that records: reads the start files now, before the game reads them.
  [[nodiscard]] static std::unique_ptr<ReplaySession> recording(const AppOptions& options);
  // For a run with --replay: loads and checks the file, refuses one made with other content,
  // sets options to the recorded run's (the seed, the screen, the first scene, the ads, the
  // bot) and makes the temporary data folder with the start files. Throws ReplayFileError
  // saying why the file cannot be replayed.
  [[nodiscard]] static std::unique_ptr<ReplaySession> replaying(AppOptions& options);
  ~ReplaySession();

  // The window's renderer for the run: as it is, or made skippable for the viewer.
  [[nodiscard]] std::unique_ptr<Renderer> windowRenderer(std::unique_ptr<Renderer> window);
  // Taps or feeds engine's frames, the wall clock and the services. Once, before the first
  // frame, after the services are installed. pump: the window's event pump, or empty.
  void install(Engine& engine, std::function<void(Engine&)> pump);
  // The length of the next headless frame.
  [[nodiscard]] float frameSeconds(float recordedOtherwise);
  // After each frame of the loop.
  void frameDone(Engine& engine);
  // An attempt ended in this frame (the bot's or the attempt watch's report).
  void attemptEnded(const ReportEntry& report);
  // A replay has played its last frame or found a difference.
  [[nodiscard]] bool finished() const;
  [[nodiscard]] bool playing() const { return m_player != nullptr; }
  // The viewer in the window until it is closed; step runs one frame as the loop does.
  void watch(std::function<void(float)> step);
  // The run's exit status after the loop: a replay prints how it went and fails on a
  // difference.
  [[nodiscard]] int finish(int status) const;

 private:
  ReplaySession() = default;
  [[nodiscard]] ReplayFile header(Engine& engine) const;

  std::unique_ptr<ReplayRecorder> m_recorder;
  std::unique_ptr<ReplayPlayer> m_player;
  SkippableRenderer* m_window = nullptr;  // the viewer's, owned by the engine
  // Recording: how the run was started and what it starts from.
  std::vector<ReplayStartFile> m_startFiles;
  std::string m_firstScene;
  std::string m_ads;
  std::string m_bot;
  int m_botLevels = 0;
  uint64_t m_seed = 1;
  bool m_headless = true;
  std::string m_folder;  // playing back: the temporary data folder, removed at the end
};
