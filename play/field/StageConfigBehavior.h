#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "record/StageLook.h"

class LevelConfigBehavior;

// One stage: the levels under its scene object. The controller numbers stages in
// hierarchy order at set-up.
class StageConfigBehavior : public Component {
 public:
  void awake() override;

  // The levels found in this object and its descendants; collected on first use when
  // absent and kept from then on.
  const std::vector<Ref<LevelConfigBehavior>>& getLevelList();

  std::optional<std::vector<Ref<LevelConfigBehavior>>> levelList;
  int stage = 0;
  // The background and block tint the grid builder gives this stage's levels.
  StageLook look;
};
