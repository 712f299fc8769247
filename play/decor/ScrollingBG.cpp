#include "play/decor/ScrollingBG.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "play/decor/ScrollingBGList.h"

void ScrollingBG::awake() {
  if (SpriteRenderer* s = sceneObject().getComponent<SpriteRenderer>()) sprRenderer = *s;
  if (SceneObject* parent = sceneObject().parent()) {
    if (ScrollingBGList* list = parent->getComponent<ScrollingBGList>()) listBG = *list;
  }
  defaultPos = transform().localPosition;
}

void ScrollingBG::onBecameInvisible() {
  ScrollingBGList* list = listBG.get();
  const Camera* cam = list ? list->cam.get() : nullptr;
  if (!cam || !list) return;
  // Only a tile left behind below the camera goes up; one above it is still to come.
  if (cam->transform().position().y > transform().position().y) list->moveToTop(*this);
}
