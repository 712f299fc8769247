/*
 * Puts a message on the label, starts the animation and, once the event bound in awake arrives,
 * destroys the whole object.
 */
#include "play/field/NotificationBehavior.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UILabel.h"

void NotificationBehavior::awake() {
  if (!anim) anim = sceneObject().getComponent<Animator>();
  if (!anim) return;
  anim->on("doneHide", *this, &NotificationBehavior::doneHide);
}

void NotificationBehavior::playShow(const std::string& pDesc) {
  if (txt) txt->text = pDesc;
  if (anim) anim->play("show");
}

void NotificationBehavior::doneHide() {
  sceneObject().destroy();
}
