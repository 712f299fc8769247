#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class UILabel;

// One pop-up message line. The controller makes a fresh copy of the notification template
// per message and calls playShow at once; the copy destroys itself when its "show" state
// ends (event "doneHide"), so messages in a row stack up and each goes away on its own.
class NotificationBehavior : public Component {
 public:
  Ref<Animator> anim;
  Ref<UILabel> txt;

  // Binds the end event of the animation.
  void awake() override;

  void playShow(const std::string& pDesc);
  void doneShow() {}
  void playHide() {}
  // Destroys the notification's object.
  void doneHide();
};
