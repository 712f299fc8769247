/*
 * Makes a canvas under the caller's name and stretches one dark blue image over it that ignores
 * the pointer, leaving callers to add their own elements on top.
 */
#include "scenes/FlowSceneKit.h"

#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "scenes/ScreenKit.h"

namespace {
constexpr Color kBackdrop{0.06f, 0.07f, 0.12f, 1};
}  // namespace

SceneObject& FlowSceneKit::backdrop(Scene& scene, const char* name) {
  SceneObject& canvas = ScreenKit::canvas(scene, name, 0);
  UIImage& back = ScreenKit::image(scene, canvas, "Backdrop", {0, 0}, {0, 0}, kBackdrop);
  back.rectTransform().stretch();
  back.raycastTarget = false;
  return canvas;
}
