#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Animator;

// The victory image, shown when the last breakable block is gone. The end of its "show"
// ("doneShow") shakes the camera and starts the controller's level-up task; while it
// shows, a lost ball ends nothing. Deactivates itself on creation; the animator on the
// object (added before this component) ends "hide" with "doneHide".
class ImageVictoryBehavior : public Component {
 public:
  bool isShowing = false;
  Ref<Animator> anim;

  void awake() override;

  void show();
  void hide();
  void doneShow();
  void doneHide();
};
