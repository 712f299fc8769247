#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class Engine;
class GameContent;
class GameMonitor;

// A full field for benchmarks and soak checks: the real game scene with one level of sturdy
// square blocks kColumns wide (none dies), the block timer far off, the level started and
// the balls in flight. After each frame topUpBalls() brings the field back to its balls.
class FullFieldScenario {
 public:
  static constexpr int kColumns = 16;
  static constexpr int kDefaultBalls = 100;
  static constexpr int kDefaultBlocks = 400;

  // Fresh: the grid as a level opens it, its lowest row at y 1.2, new balls resting at
  // y 0.3. Late: the grid come down until one free row is left above the pad, new balls
  // resting at the pad's launch height under it.
  enum class Layout { Fresh, Late };

  // blocks is rounded down to whole rows of kColumns.
  explicit FullFieldScenario(int balls = kDefaultBalls, int blocks = kDefaultBlocks,
                             Layout layout = Layout::Fresh);

  [[nodiscard]] GameContent content() const;
  // Registers "MainGame" built from content(), opens it, lets the grid build, closes the
  // stage panel and releases the level. The engine's active scene is then the field.
  void open(Engine& engine);
  // Tops the field up to its balls, new ones resting at the launch point until their sweep.
  void topUpBalls();
  // Whether the field holds all its balls, so a top-up would do nothing.
  [[nodiscard]] bool full() const;

  [[nodiscard]] GameMonitor& monitor() const;
  [[nodiscard]] int balls() const { return m_balls; }
  // Where topUpBalls() puts a new ball.
  [[nodiscard]] Vec3 ballStart() const;
  [[nodiscard]] bool started() const;
  // Balls faster than half the level's ball speed.
  [[nodiscard]] int movingBalls() const;
  // Hit points the blocks have lost since the release: every ball-block contact takes some.
  [[nodiscard]] double hitPointsTaken() const;
  // Empty while the field plays (started, at least half the balls moving, blocks hit);
  // otherwise what is wrong. Meaningful after some frames.
  [[nodiscard]] std::string fault() const;

 private:
  void addBall();
  [[nodiscard]] double blockHitPoints() const;

  int m_balls;
  int m_rows;
  Layout m_layout;
  Ref<GameMonitor> m_gm;
  double m_startHitPoints = 0;
};
