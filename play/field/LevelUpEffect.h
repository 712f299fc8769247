#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;

// The level-up banner at the end of a won level. Its "levelup" state reports the moment
// the banner is fully shown (event "levelUpShowComplete") and the end of its hiding (event
// "levelUpHideComplete") back to the controller, which goes on with the victory from there.
class LevelUpEffect : public Component {
 public:
  Ref<Animator> anim;

  // Binds the two animation events.
  void awake() override;

  // Activates the banner and plays "levelup"; the controller's level-up task calls it. The
  // banner deactivates itself at the end of the state.
  void showLevelUp();
  void levelUpShowComplete();
  void levelUpHideComplete();
};
