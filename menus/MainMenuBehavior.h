#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DailyRewardPanelBehavior;

// The menu scene's driver. On creation it loads the player record from the save file, starts
// the social SDK (reporting app activation) and opens the daily reward when more than a full
// day has passed since the last collection. Its play button fades out and loads "Loading".
// Created after the daily reward panel, so the panel has closed itself before it may open.
class MainMenuBehavior : public Component {
 public:
  static constexpr const char* kLoadingScene = "Loading";
  // One full day and one second: the least time between two collections.
  static constexpr int64_t kRewardIntervalSeconds = 86'401;

  Ref<DailyRewardPanelBehavior> dailyReward;

  // What loading the record told the player (a save set aside or left alone, a data folder
  // that cannot be made); empty after a good load or with no save. The game scene shows it.
  static inline std::string loadNotice;
  // Loads the shared record as the menu does, keeps the notice in loadNotice and returns it.
  // A save that cannot be read is set aside and play goes on with the record as it was.
  static const std::string& loadRecord();
  // Seconds from the last collection to nowTicks as the menu counts them; a stamp so far
  // off that the difference does not fit reads as a day long past.
  [[nodiscard]] static int64_t secondsSinceReward(int64_t nowTicks, int64_t lastRewardTime);

  void awake() override;
  // The play button: starts the fade to "Loading".
  void goToInGame();

 private:
  static void startSocialSdk();
  void checkDailyReward();
  FrameTask toLoading();
};
