#pragma once
#include "platform/core/Ref.h"
#include "play/field/LevelConfigBehavior.h"

// The level being played and where its attempt stands. isPlaying: the play field is live
// (entities move, the per-frame step runs past the item counters). hasStarted: the player
// has released the balls. A fresh controller plays (isPlaying) with no level started yet.
class PlayState {
 public:
  [[nodiscard]] bool isPlaying() const { return m_isPlaying; }
  [[nodiscard]] bool hasStarted() const { return m_hasStarted; }
  // Null before the first level start.
  [[nodiscard]] LevelConfigBehavior* currentLevelConfig() const { return m_config.get(); }
  // May differ from the player's reached level.
  [[nodiscard]] int currentPlayingLevel() const { return m_level; }

  void choose(int level) { m_level = level; }
  // A won frontier level: play goes on at the next one.
  void advance() { ++m_level; }
  void play(LevelConfigBehavior& config) { m_config = config; }
  void releaseBalls() { m_hasStarted = true; }
  void holdBalls() { m_hasStarted = false; }
  void resume() { m_isPlaying = true; }
  void freeze() { m_isPlaying = false; }

 private:
  bool m_isPlaying = true;
  bool m_hasStarted = false;
  Ref<LevelConfigBehavior> m_config;
  int m_level = 0;
};
