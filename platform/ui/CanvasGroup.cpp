/*
 * Registers a group on its object's RectTransform and folds the groups from an object up to its
 * root into one effect, worked out afresh on each call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiKind.h"

CanvasGroup::CanvasGroup() {
  setKind(UiKind::kGroup);
}

void CanvasGroup::awake() {
  RectTransform& r = sceneObject().getOrAddComponent<RectTransform>();
  if (!r.m_group) r.m_group = this;
}

CanvasGroup::Effect CanvasGroup::effectOn(const SceneObject& object) {
  Effect e;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    // A group always sits beside a RectTransform, usually the object's first component.
    const RectTransform* r = UiKind::find<RectTransform>(*o, UiKind::kRect);
    const CanvasGroup* g = r ? r->group() : nullptr;
    // A disabled group is skipped, not a stop: two enabled groups at 0.5 around it still give
    // 0.25.
    if (!g || !g->enabled()) continue;
    e.alpha *= g->alpha;
    e.interactable = e.interactable && g->interactable;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
  }
  return e;
}
