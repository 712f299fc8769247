#pragma once
#include <array>
#include <map>
#include <string>

#include "app/RewardPaid.h"
#include "record/SkillType.h"

// One finished level attempt as the autoplay bot saw it.
struct ReportEntry {
  int level = 0;         // level index from 0
  bool victory = false;  // else a defeat
  int frames = 0;        // frames from the level start to its end
  int score = 0;
  double gold = 0;         // gold earned during the attempt
  double diamond = 0;      // diamonds earned during the attempt (a first win pays one)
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
  // The record's skill levels at the attempt's end, before the result screen sells more;
  // indexed by SkillType.
  std::array<int, kSkillTypeCount> skills{};

  // "level" counts from 1, as the game shows it.
  // {"level":..,"outcome":"victory"|"defeat","frames":..,"score":..,"gold":..,"diamond":..,
  //  "maxBalls":..,"blocksLeft":..,"challenges":..,"continued":..,"bonusGold":..,
  //  "pickups":{"TripleBall":..,"ShootBall":..,"Coin":..,"PushBack":..},"specials":..,
  //  "rewards":{"daily":{"ticket":1,..},..},"skills":{"BallNum":2,..}}
  // A reward lists only the members it changed, "skills" only the skills above level 0.
  [[nodiscard]] std::string toJson() const;
  // The human line the headless run prints per attempt.
  [[nodiscard]] std::string progressLine() const;
};
