#include "progress/ItemGridBehavior.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void ItemGridBehavior::doneShow() {
  Vec3& p = transform().localPosition;
  p = {0, 0, p.z};
  Time::setTimeScale(0);
}

void ItemGridBehavior::doneHide() {
  Vec3& p = transform().localPosition;
  p = {kParkedAt, kParkedAt, p.z};
  Time::setTimeScale(1);
}
