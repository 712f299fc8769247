#pragma once
#include <cstdint>

// The game's sound effects by name; the values are stable (content and logs use them).
enum class SFX : int32_t {
  BGM = 0,
  SCORE = 1,
  EAT_HOT_FOOD = 2,
  GAMEOVER = 3,
  LEVEL_UP = 4,
  LASER = 5,
  HIT_LASER = 6,
  EXPLOSION = 7,
  GET_ITEM = 8,
  BALL_HIT_BLOCK = 9,
  BLOCK_DESTROYED = 10,
  WAVE_BLAST = 11,
  WIN_GAME = 12,
  WHEEL = 13,
  PIGGY = 14,
};
