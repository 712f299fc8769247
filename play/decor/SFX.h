#pragma once
#include <array>
#include <cstdint>
#include <string_view>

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

// The name as the sound log and content write it ("GET_ITEM"); empty for a value outside the list.
[[nodiscard]] constexpr std::string_view sfxName(SFX sound) {
  constexpr std::array<std::string_view, 15> kNames{
      "BGM",       "SCORE",     "EAT_HOT_FOOD", "GAMEOVER",       "LEVEL_UP",        "LASER",
      "HIT_LASER", "EXPLOSION", "GET_ITEM",     "BALL_HIT_BLOCK", "BLOCK_DESTROYED", "WAVE_BLAST",
      "WIN_GAME",  "WHEEL",     "PIGGY"};
  const auto i = static_cast<size_t>(sound);
  return i < kNames.size() ? kNames[i] : std::string_view();
}
