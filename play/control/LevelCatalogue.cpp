/*
 * Numbers the scene's levels and stages and answers questions about their order. collect() has to
 * run first: it makes each object's number equal to its list index, and next() and prev() use that
 * number directly as an index.
 */
#include "play/control/LevelCatalogue.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/StageConfigBehavior.h"
#include "record/UserLocalData.h"

void LevelCatalogue::collect(SceneObject* container) {
  // Emptied first, so a repeated call numbers from 0 again instead of appending.
  m_stages.clear();
  m_levels.clear();
  if (!container) return;
  for (StageConfigBehavior* s : container->getComponentsInChildren<StageConfigBehavior>(true)) {
    s->stage = static_cast<int>(m_stages.size());
    m_stages.push_back(s);
  }
  for (LevelConfigBehavior* l : container->getComponentsInChildren<LevelConfigBehavior>(true)) {
    l->level = static_cast<int>(m_levels.size());
    m_levels.push_back(l);
  }
}

bool LevelCatalogue::has(int level) const {
  return level >= 0 && level < static_cast<int>(m_levels.size());
}

int LevelCatalogue::lastLevel() const {
  return static_cast<int>(m_levels.size()) - 1;
}

int LevelCatalogue::reachedLevel() const {
  // With ten levels a record of 12 gives 9. An empty catalogue gives 0, since the upper bound must
  // not fall below the lower one, so callers still have to ask has().
  return std::clamp(UserLocalData::getInstance().currentLevel, 0, std::max(lastLevel(), 0));
}

StageConfigBehavior* LevelCatalogue::stageOf(const LevelConfigBehavior& level) {
  SceneObject* parent = level.sceneObject().parent();
  // Looks at the direct parent only; a stage further up is not found.
  return parent ? parent->getComponent<StageConfigBehavior>() : nullptr;
}

StageConfigBehavior* LevelCatalogue::stageOf(int level) const {
  const LevelConfigBehavior* config = has(level) ? m_levels[level].get() : nullptr;
  return config ? stageOf(*config) : nullptr;
}

StageConfigBehavior& LevelCatalogue::next(StageConfigBehavior& s) const {
  // Of three stages, stage 2 is the last and returns itself, as does a stage whose neighbour's
  // reference is empty.
  if (s.stage < static_cast<int>(m_stages.size()) - 1) {
    if (StageConfigBehavior* n = m_stages[s.stage + 1].get()) return *n;
  }
  return s;
}

StageConfigBehavior& LevelCatalogue::prev(StageConfigBehavior& s) const {
  if (s.stage > 0) {
    if (StageConfigBehavior* p = m_stages[s.stage - 1].get()) return *p;
  }
  return s;
}
