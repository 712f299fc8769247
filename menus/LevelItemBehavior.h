#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UILabel;

// One level button of the stage panel. Selecting it starts its level in the controller
// and then marks it in the panel; a level beyond the player's reach is not shown. Its label
// shows the level counted from 1, as the play field does.
class LevelItemBehavior : public Component {
 public:
  int level = 0;  // index into the controller's listLevelConfig
  Ref<SceneObject> selection;
  Ref<UILabel> txtLevel;

  void setLevel(int pLevel);
  void init();
  // Publishes "StartLevel" (level, false), then "SelectLevelItem" (level), then shows its
  // highlight: the panel's handler clears every highlight in between.
  void onThisButtonClicked();
  void deselect();
};
