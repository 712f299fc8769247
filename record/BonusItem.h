#pragma once

// What a bonus reward pays (gold, diamonds or items); values are fixed by the save
// data and the reward tables.
enum class BonusItem {
  Gold = 0,
  Diamond = 1,
  MoreGold = 2,
  ShootBall = 3,
  MoreShootBall = 4,
  TripleBall = 5
};
