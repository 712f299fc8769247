#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class Animator;
class AudioSource;
class SpriteRenderer;

// One pooled animation effect. It waits inactive and still until played; its animation
// calls AnimDone at its end (an event named "AnimDone"), which parks it again.
class EffectBehavior : public Component {
 public:
  static constexpr const char* kDoneEvent = "AnimDone";

  // Caches its animator and sprite, stops the animator, steps 1 unit towards the camera
  // and deactivates its object.
  void awake() override;
  void onBecameVisible() override;

  // Plays the state from its start where the effect stands, drawn in front (z -2.1).
  void playAnim(std::string_view pAnimName);
  // Plays the state from its start at pDestination.
  void playAnim(std::string_view pAnimName, Vec3 pDestination);
  // Parks the effect out of view, stopped and inactive.
  void AnimDone();

  Ref<Animator> anim;
  Ref<SpriteRenderer> animRenderer;
  Ref<AudioSource> audioSource;  // optional, set on the template

 private:
  void play(std::string_view pAnimName);
};
