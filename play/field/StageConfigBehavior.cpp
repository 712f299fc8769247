#include "play/field/StageConfigBehavior.h"

#include "platform/core/SceneObject.h"
#include "play/field/LevelConfigBehavior.h"

void StageConfigBehavior::awake() {
  // Levels are usually built under their stage inside the same build batch, so they
  // are all in place by the time awake runs.
  getLevelList();
}

const std::vector<Ref<LevelConfigBehavior>>& StageConfigBehavior::getLevelList() {
  if (!levelList) {
    levelList.emplace();
    for (LevelConfigBehavior* l : sceneObject().getComponentsInChildren<LevelConfigBehavior>(true))
      levelList->push_back(l);
  }
  return *levelList;
}
