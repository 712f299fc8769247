/*
 * Folds the enabled groups from an object up to its root into one effect: alphas multiply (two at
 * 0.5 scale it by 0.25), while a single false turns interactable or blocksRaycasts off.
 */
#include "platform/CanvasGroup.h"

#include "platform/SceneObject.h"

CanvasGroup::Effect CanvasGroup::effectOn(const SceneObject& object) {
  Effect e;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    const CanvasGroup* g = o->getComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    e.alpha *= g->alpha;
    e.interactable = e.interactable && g->interactable;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
  }
  return e;
}
