#pragma once

class Engine;
class GameContent;
class GameMonitor;

// A full field for benchmarks and soak checks: the real game scene with one level of
// 16 x 25 sturdy square blocks (400, none dies), the block timer far off, the level
// released and 100 balls in flight.
class FullFieldScenario {
 public:
  static constexpr int kColumns = 16;
  static constexpr int kRows = 25;
  static constexpr int kBalls = 100;

  [[nodiscard]] static GameContent content();
  // Registers "MainGame" built from content(), opens it, lets the grid build and
  // releases the balls. The engine's active scene is then the field.
  static void open(Engine& engine);
  // Tops the field up to kBalls balls, new ones resting on the pad until their step.
  static void topUpBalls(GameMonitor& gm);
};
