#pragma once
#include <cstdint>
#include <functional>
#include <string>

class ReplayPlayer;
class SdlWindowRenderer;
class SkippableRenderer;

// The window a replay is watched in. The frames before the attempt's start run as fast as they
// can, undrawn; from there on at their recorded pace times the speed. Keys: Space pauses and
// resumes, Right (or '.') runs one frame while paused, 1, 2 and 4 set the speed, Esc or closing
// the window ends it. The title tells the frame, the speed and, at the end, how the replay
// went; the window stays until it is closed. The viewer's keys and pointer never reach the
// game: the recording's input does.
class ReplayViewer {
 public:
  // step runs one frame of the game, of the given length, as the program's loop does.
  ReplayViewer(ReplayPlayer& player, SkippableRenderer& renderer, SdlWindowRenderer& window,
               std::function<void(float)> step);
  // Returns when the window is closed.
  void run();

 private:
  void pollEvents();
  void onKey(int key);
  void playFrame();
  void showTitle();
  void restartPace();

  ReplayPlayer& m_player;
  SkippableRenderer& m_renderer;
  SdlWindowRenderer& m_window;
  std::function<void(float)> m_step;
  uint32_t m_attemptStart;
  int m_speed = 1;
  bool m_paused = false;
  bool m_stepOnce = false;
  bool m_closed = false;
  uint64_t m_paceStart = 0;  // SDL ticks where the pace was last set
  double m_played = 0;       // recorded seconds run since then
  std::string m_title;
};
