#pragma once

class GameMonitor;
class Scene;

// The in-play overlay of the game scene: score, level and power labels, the two item
// buttons with their counts, the pause button and panel, the fast-forward button, the first
// level's hint and the aim line. Hovering a button stops the pad following the pointer.
class GameUiBuilder {
 public:
  static constexpr const char* kPausePanel = "PausePanel";

  static void build(Scene& scene, GameMonitor& gm);
  // Once every screen is built: the skill panel and the upgrade menu freeze play.
  static void wireFreezingScreens(Scene& scene, GameMonitor& gm);
};
