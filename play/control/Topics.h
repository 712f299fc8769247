#pragma once
#include <string_view>

// The game's message bus topics, spelled once for publishers, subscribers and tests. Each
// comment gives the arguments a message carries, in order, and what it asks for.
struct Topics {
  // Level index (int), keep-challenge flag (bool): the controller starts that level.
  static constexpr std::string_view kStartLevel = "StartLevel";
  // Level index (int): the stage panel marks that item and rebuilds its challenges.
  static constexpr std::string_view kSelectLevelItem = "SelectLevelItem";
  // None: a result screen has hidden; the after-victory upgrade panel hides.
  static constexpr std::string_view kStartGame = "StartGame";
  // None: the player's figures changed; open result, upgrade and reward screens redraw.
  static constexpr std::string_view kRefreshVictoryScreen = "RefreshVictoryScreen";
  // Skill (SkillType), gold price (double), diamond price (double): the overdrive dialog.
  static constexpr std::string_view kShowOverdriveDialog = "ShowOverdriveDialog";
};
