/*
 * Cycles one effect between parked and playing: both playAnim() overloads activate the object,
 * place it and run the animator at speed 1, and the event hooked up in awake() leads to
 * AnimDone(), which parks it again.
 */
#include "play/decor/EffectBehavior.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"

namespace {
constexpr float kFrontZ = -2.1f;
constexpr float kParkedXY = -100;
constexpr float kParkedDrop = 10;
}  // namespace

void EffectBehavior::awake() {
  if (Animator* a = sceneObject().getComponent<Animator>()) {
    anim = *a;
    a->speed = 0;
    a->on(kDoneEvent, *this, &EffectBehavior::AnimDone);
  }
  if (SpriteRenderer* s = sceneObject().getComponent<SpriteRenderer>()) animRenderer = *s;
  transform().localPosition.z -= 1;
  sceneObject().setActive(false);
}

void EffectBehavior::onBecameVisible() {
  setEnabled(true);
}

// Only z is set here, so an effect parked by AnimDone() stays at x and y -100 unless the caller
// moves it first.
void EffectBehavior::playAnim(std::string_view pAnimName) {
  sceneObject().setActive(true);
  Vec3 p = transform().position();
  p.z = kFrontZ;
  transform().setPosition(p);
  play(pAnimName);
}

void EffectBehavior::playAnim(std::string_view pAnimName, Vec3 pDestination) {
  sceneObject().setActive(true);
  transform().setPosition(pDestination);
  play(pAnimName);
}

void EffectBehavior::play(std::string_view pAnimName) {
  if (Animator* a = anim.get()) {
    a->speed = 1;
    a->play(pAnimName);
  }
}

void EffectBehavior::AnimDone() {
  const Vec3 p = transform().position();
  // Played at z -2.1 it parks at -12.1; both playAnim() overloads set z anew, so the drops don't
  // add up.
  transform().setPosition({kParkedXY, kParkedXY, p.z - kParkedDrop});
  if (Animator* a = anim.get()) a->stop();
  sceneObject().setActive(false);
}
