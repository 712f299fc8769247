#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

class Animator;

// The prompt that asks the player to rate the game. Answering it always hides it; rating
// now or never clears the record's willAskForRate for good (and saves), later keeps it.
// Deactivates itself on creation; the animator on the object (added before this
// component) ends "hide" with "doneHide".
class RateUsDialogBehavior : public Component {
 public:
  Ref<Animator> anim;
  std::string storeLink;  // the game's own store page (a setting of the build)

  void awake() override;

  void show();
  void hide();
  void doneHide();
  void rateNow();
  void rateLater();
  void neverRate();
};
