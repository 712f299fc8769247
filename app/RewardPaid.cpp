/*
 * Copies five balances out of the player record and combines such copies member by member; a
 * difference is negative where something was spent.
 */
#include "app/RewardPaid.h"

#include "record/UserLocalData.h"

RewardPaid RewardPaid::held(const UserLocalData& data) {
  // Filled by position, so the order has to match the members' order in the struct.
  return {data.gold, data.diamond, data.ticket, data.tripleBallsItemNum, data.shootBallsItemNum};
}

bool RewardPaid::none() const {
  return gold == 0 && diamond == 0 && ticket == 0 && tripleBallsItemNum == 0 &&
         shootBallsItemNum == 0;
}

RewardPaid& RewardPaid::operator+=(const RewardPaid& o) {
  gold += o.gold;
  diamond += o.diamond;
  ticket += o.ticket;
  tripleBallsItemNum += o.tripleBallsItemNum;
  shootBallsItemNum += o.shootBallsItemNum;
  return *this;
}

RewardPaid RewardPaid::operator-(const RewardPaid& o) const {
  return {gold - o.gold, diamond - o.diamond, ticket - o.ticket,
          tripleBallsItemNum - o.tripleBallsItemNum, shootBallsItemNum - o.shootBallsItemNum};
}
