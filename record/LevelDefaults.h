#pragma once

// What a level plays with when its content leaves a number out.
struct LevelDefaults {
  static constexpr float kBalSpeed = 4.5f;           // world units per second
  static constexpr int kBaseHP = 5;                  // hit points before the level's scaling
  static constexpr float kObstacleDropCooldown = 3;  // seconds of game time between block steps
  static constexpr int kPushBackItemChance = 1;      // per 1000 ball hits
};
