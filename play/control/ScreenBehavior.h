#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;

// A screen or dialog, shown and hidden by the states "show" and "hide" of its animator; the
// end of "show" calls doneShow() and the end of "hide" doneHide(). On creation it binds those
// events and runs doneHide(), so it starts closed. A screen overrides only the steps that are
// its own; the controller and the autoplay bot see every screen through this shape.
class ScreenBehavior : public Component {
 public:
  bool isShowing = false;
  Ref<Animator> anim;  // the object's own animator unless wired; absent: no fades

  void awake() override;

  // Activates the object, sets isShowing and plays "show" (without an animator the show
  // ends at once).
  virtual void show();
  // Clears isShowing and plays "hide" (without an animator the hide ends at once).
  virtual void hide();
  virtual void doneShow() {}
  // Deactivates the object.
  virtual void doneHide();
  // show() as a task for a caller that runs it on itself; screens whose showing spans
  // frames replace it.
  virtual FrameTask showTask();

 private:
  // Finds the animator when it is not wired and binds "doneShow" and "doneHide" to it.
  void bindAnimator();
};
