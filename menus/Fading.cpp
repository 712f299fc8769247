/*
 * Moves the overlay's opacity a little each frame; BeginFade only sets the direction, and update
 * does the fading.
 */
#include "menus/Fading.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UIImage.h"

Fading* Fading::find(const Scene& scene) {
  SceneObject* o = scene.find(kObjectName, true);
  return o ? o->getComponent<Fading>() : nullptr;
}

void Fading::awake() {
  alpha = 1;
  fadeDir = -1;
  apply();
}

void Fading::update() {
  // At speed 1 a frame of 0.02 s moves the opacity by 0.02, and the clamp stops it at either end.
  alpha =
      std::clamp(alpha + static_cast<float>(fadeDir) * fadeSpeed * Time::deltaTime(), 0.0f, 1.0f);
  apply();
}

float Fading::BeginFade(int direction) {
  fadeDir = direction;
  return fadeSpeed;
}

void Fading::apply() {
  if (UIImage* overlay = fadeOutTexture.get()) overlay->setAlpha(alpha);
}
