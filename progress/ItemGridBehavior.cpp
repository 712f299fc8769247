/*
 * Pauses and resumes the game by moving the overlay and setting the time scale, with the item
 * counts read anew at each showing.
 */
#include "progress/ItemGridBehavior.h"

#include <string>
#include "platform/core/Time.h"

#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "record/UserLocalData.h"

void ItemGridBehavior::doneShow() {
  const UserLocalData& data = UserLocalData::getInstance();
  if (txtTripleBallsNum)
    txtTripleBallsNum->text = "You have " + std::to_string(data.tripleBallsItemNum);
  if (txtShootBallsNum)
    txtShootBallsNum->text = "You have " + std::to_string(data.shootBallsItemNum);
  Vec3& p = transform().localPosition;
  // Only x and y change; z is kept so that the overlay stays at its depth.
  p = {0, 0, p.z};
  Time::setTimeScale(0);
}

void ItemGridBehavior::doneHide() {
  Vec3& p = transform().localPosition;
  p = {kParkedAt, kParkedAt, p.z};
  Time::setTimeScale(1);
}
