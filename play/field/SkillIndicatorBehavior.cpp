/*
 * Keeps a point count and redraws the row of images after each change made through its methods.
 * The count is not clamped: below 0 the whole row is hidden, past the row's length all of it
 * shows.
 */
#include "play/field/SkillIndicatorBehavior.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIImage.h"

void SkillIndicatorBehavior::awake() {
  point = 0;
  refresh();
}

void SkillIndicatorBehavior::reset() {
  point = 0;
  refresh();
}

void SkillIndicatorBehavior::increasePoint(int pDamage) {
  point += pDamage;
  refresh();
}

void SkillIndicatorBehavior::decreasePoint(int pDamage) {
  point -= pDamage;
  refresh();
}

bool SkillIndicatorBehavior::isFull() const {
  // Overshoot counts as full too, and an empty row is full at 0 points.
  return point >= static_cast<int>(listPoint.size());
}

void SkillIndicatorBehavior::refresh() {
  for (int i = 0; i < static_cast<int>(listPoint.size()); ++i) {
    UIImage* image = listPoint[i].get();
    if (!image) continue;
    SceneObject& o = image->sceneObject();
    const bool shown = i < point;
    // Only images whose state differs are switched: going from 2 points to 3 touches just the
    // third.
    if (o.activeSelf() != shown) o.setActive(shown);
  }
}
