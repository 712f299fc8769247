/*
 * Shows or hides a day's marker by moving it in local space; its active state is left alone.
 */
#include "menus/DailyRewardItemBehavior.h"

#include "platform/core/SceneObject.h"

void DailyRewardItemBehavior::showHighLight() {
  if (SceneObject* marker = highlightItem.get()) marker->transform().localPosition = {0, 0, 0};
}

void DailyRewardItemBehavior::hideHighLight() {
  if (SceneObject* marker = highlightItem.get()) marker->transform().localPosition = hidePos;
}
