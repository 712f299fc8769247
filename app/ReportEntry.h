#pragma once
#include <array>
#include <map>
#include <string>

#include "app/RewardPaid.h"

// One finished level attempt as the autoplay bot saw it.
struct ReportEntry {
  int level = 0;         // level index from 0
  bool victory = false;  // else a defeat
  int frames = 0;        // frames from the level start to its end
  int score = 0;
  double gold = 0;         // gold earned during the attempt
  int maxBalls = 0;        // most balls in play at once
  int blocksLeft = 0;      // breakable blocks standing at the end
  int challenges = 0;      // challenges taken for the attempt
  bool continued = false;  // a watched video continued the level
  int bonusGold = 0;       // the challenges' gold bonus
  int specials = 0;        // special skills fired

  // Pick-ups the pad caught, indexed by DropableType.
  std::array<int, 4> pickups{};
  // What each reward feature ("daily", "wheel", "piggy", "vip") paid since the last line; a feature
  // that paid nothing has no entry.
  std::map<std::string, RewardPaid> rewards;

  // "level" counts from 1, as the game shows it.
  // {"level":..,"outcome":"victory"|"defeat","frames":..,"score":..,"gold":..,"maxBalls":..,"blocksLeft":..,
  //  "challenges":..,"continued":..,"bonusGold":..,
  //  "pickups":{"TripleBall":..,"ShootBall":..,"Coin":..,"PushBack":..},"specials":..,
  //  "rewards":{"daily":{"ticket":1,..},..}}
  // A reward lists only the members it changed.
  [[nodiscard]] std::string toJson() const;
  // The human line the headless run prints per attempt.
  [[nodiscard]] std::string progressLine() const;
};
