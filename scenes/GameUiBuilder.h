#pragma once

class GameMonitor;
class Scene;

// The in-play overlay of the game scene: score, level and power labels and the two item
// buttons with their counts. Hovering a button stops the pad following the pointer.
class GameUiBuilder {
 public:
  static void build(Scene& scene, GameMonitor& gm);
};
