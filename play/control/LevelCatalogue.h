#pragma once
#include <vector>

#include "platform/core/Ref.h"

class LevelConfigBehavior;
class SceneObject;
class StageConfigBehavior;

// The stages and levels of the scene, numbered in hierarchy order, and the rules for
// moving between them. Owns the two lists: index = level (or stage) number from 0.
class LevelCatalogue {
 public:
  [[nodiscard]] const std::vector<Ref<LevelConfigBehavior>>& listLevelConfig() const {
    return m_levels;
  }
  [[nodiscard]] const std::vector<Ref<StageConfigBehavior>>& listStageConfig() const {
    return m_stages;
  }

  // Refills both lists from container and its descendants, depth first, and numbers each
  // stage and level by its index; levels number on across stages. No container: empty.
  void collect(SceneObject* container);

  [[nodiscard]] bool has(int level) const;
  // The index of the last level; -1 while there is none.
  [[nodiscard]] int lastLevel() const;
  // The player's reached level, kept inside the catalogue: a record from a game with more
  // levels than this one plays on at the last level.
  [[nodiscard]] int reachedLevel() const;

  // The stage a level sits under; null when its object has no stage parent.
  [[nodiscard]] static StageConfigBehavior* stageOf(const LevelConfigBehavior& level);
  // The stage of a level index; null for an index outside the catalogue.
  [[nodiscard]] StageConfigBehavior* stageOf(int level) const;
  // The neighbouring stages; the stage itself at either end.
  [[nodiscard]] StageConfigBehavior& next(StageConfigBehavior& s) const;
  [[nodiscard]] StageConfigBehavior& prev(StageConfigBehavior& s) const;

 private:
  std::vector<Ref<LevelConfigBehavior>> m_levels;
  std::vector<Ref<StageConfigBehavior>> m_stages;
};
