/*
 * Hangs a black image under a high-sorted canvas and puts the Fading component on the canvas
 * object itself, handing it its image and speed before the caller gets it.
 */
#include "scenes/FaderBuilder.h"

#include "menus/Fading.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "scenes/ScreenKit.h"

Fading& FaderBuilder::build(Scene& scene) {
  SceneObject& root = ScreenKit::canvas(scene, Fading::kObjectName, kSortingOrder);
  UIImage& overlay = ScreenKit::image(scene, root, "Overlay", {0, 0}, {0, 0}, {0, 0, 0, 1});
  overlay.rectTransform().stretch();
  overlay.raycastTarget = false;
  Fading& fader = root.addComponent<Fading>();
  fader.fadeOutTexture = overlay;
  fader.fadeSpeed = kFadeSpeed;
  return fader;
}
