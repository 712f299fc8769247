/*
 * Ties one background tile to its column: it looks up the controller, its sprite and the parent's
 * list once, then hands itself to the list on leaving view below the camera.
 */
#include "play/ScrollingBG.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "play/GameMonitor.h"
#include "play/ScrollingBGList.h"

void ScrollingBG::awake() {
  if (SceneObject* o = scene().find("GameMonitor")) {
    if (GameMonitor* gm = o->getComponent<GameMonitor>()) monitor = *gm;
  }
  // moveToTop() finds the tile by this sprite, so a tile whose sprite is not in the list stays
  // put.
  if (SpriteRenderer* s = sceneObject().getComponent<SpriteRenderer>()) sprRenderer = *s;
  if (SceneObject* parent = sceneObject().parent()) {
    if (ScrollingBGList* list = parent->getComponent<ScrollingBGList>()) listBG = *list;
  }
  defaultPos = transform().localPosition;
}

void ScrollingBG::onBecameInvisible() {
  const Camera* cam = monitor ? monitor->cam.get() : nullptr;
  ScrollingBGList* list = listBG.get();
  if (!cam || !list) return;
  // Only a tile left behind below the camera goes up; one above it is still to come.
  if (cam->transform().position().y > transform().position().y) list->moveToTop(*this);
}
