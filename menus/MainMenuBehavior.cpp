/*
 * Runs the menu's start-up in a fixed order: the record is loaded first, because the daily reward
 * check reads lastRewardTime from it. The play button later starts a coroutine that waits out the
 * fade before it changes the scene.
 */
#include "menus/MainMenuBehavior.h"

#include <limits>

#include "menus/DailyRewardPanelBehavior.h"
#include "menus/Fading.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/services/SocialSdk.h"
#include "play/field/GameUtils.h"
#include "record/RecordStore.h"
#include "record/SaveFileError.h"
#include "record/UserLocalData.h"

const std::string& MainMenuBehavior::loadRecord() {
  try {
    loadNotice = RecordStore::loadOrSetAside().message;
  } catch (const SaveFileError& e) {
    loadNotice = std::string("Progress cannot be saved: ") + e.what();
  }
  return loadNotice;
}

int64_t MainMenuBehavior::secondsSinceReward(int64_t nowTicks, int64_t lastRewardTime) {
  int64_t elapsed = 0;
  // The difference can overflow only when the two values have opposite signs, so the stamp's sign
  // alone tells the direction. A negative stamp yields the maximum, which passes the reward check;
  // otherwise the result is the minimum, which fails it.
  if (__builtin_sub_overflow(nowTicks, lastRewardTime, &elapsed)) {
    return lastRewardTime < 0 ? std::numeric_limits<int64_t>::max()
                              : std::numeric_limits<int64_t>::min();
  }
  return GameUtils::ticksToSeconds(elapsed);
}

void MainMenuBehavior::awake() {
  if (!loadRecord().empty()) Log::write(loadNotice);
  startSocialSdk();
  checkDailyReward();
}

void MainMenuBehavior::startSocialSdk() {
  SocialSdk& social = Services::social();
  if (social.isInitialized()) {
    social.activateApp();
    return;
  }
  social.init([] { Services::social().activateApp(); });
}

void MainMenuBehavior::checkDailyReward() {
  const int64_t elapsed =
      secondsSinceReward(Clock::now(), UserLocalData::getInstance().lastRewardTime);
  if (elapsed >= kRewardIntervalSeconds && dailyReward) dailyReward->show();
}

void MainMenuBehavior::goToInGame() {
  startTask(toLoading());
}

FrameTask MainMenuBehavior::toLoading() {
  Fading* fader = Fading::find(scene());
  // Without a fader the wait is 0 seconds and the scene is loaded all the same.
  const float fadeTime = fader ? fader->BeginFade(1) : 0;
  co_await waitSeconds(fadeTime);
  Engine::current().loadScene(kLoadingScene);
}
