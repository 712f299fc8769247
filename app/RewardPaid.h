#pragma once
#include <cstdint>

class UserLocalData;

// What a reward feature paid into the player record, as the autoplay report tells it: the
// difference of the record's currencies and item stocks before and after.
struct RewardPaid {
  double gold = 0;
  double diamond = 0;
  double ticket = 0;
  int64_t tripleBallsItemNum = 0;
  int64_t shootBallsItemNum = 0;

  // The record's currencies and stocks as they stand.
  [[nodiscard]] static RewardPaid held(const UserLocalData& data);
  [[nodiscard]] bool none() const;
  RewardPaid& operator+=(const RewardPaid& o);
  [[nodiscard]] RewardPaid operator-(const RewardPaid& o) const;
};
