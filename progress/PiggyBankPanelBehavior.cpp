/*
 * Shows the hoarded gold and pays it out once or doubled. claim() and rewardClaim() set the factor
 * and meet in playClaim(), which starts the animation whose event calls showCoin(), or calls
 * showCoin() itself when the animation cannot play. showCoin() moves the gold in the record,
 * announces the change and starts coinTask(), which only drives the coin effect.
 */
#include "progress/PiggyBankPanelBehavior.h"

#include "bus/Publisher.h"
#include "bus/SceneObjectExtension.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"
#include "play/control/Topics.h"
#include "play/decor/SoundManager.h"
#include "progress/CoinBurstBehavior.h"
#include "record/LargeNumber.h"
#include "record/RecordLimits.h"
#include "record/UserLocalData.h"
#include "services/AdsManager.h"

int PiggyBankPanelBehavior::coinsFor(double hoard, double multiplier) {
  const double coins = hoard * multiplier / kGoldPerCoin;
  // Compared before the cast, because converting a double outside the range of int is undefined.
  if (coins > kMaxCoins) return kMaxCoins;
  const int n = static_cast<int>(coins);
  // The cast drops the fraction: 2500 gold doubled gives 5 coins, while 300 gold gives 0.3, cut to
  // 0 and raised to 1. An empty hoard gives 0.
  return n <= 0 && hoard > 0 ? 1 : n;
}

void PiggyBankPanelBehavior::awake() {
  if (!anim) anim = sceneObject().getComponent<Animator>();
  if (anim) anim->on("showCoin", *this, &PiggyBankPanelBehavior::showCoin);
  (void)Relay::SceneObjectExtension::Subscribe(*this, Topics::kRefreshVictoryScreen,
                                               [this] { refreshGold(); });
  ScreenBehavior::awake();
}

void PiggyBankPanelBehavior::refreshGold() {
  if (txtGoldNum)
    txtGoldNum->text =
        "GOLD: " + LargeNumber::ToShortString(UserLocalData::getInstance().goldOnHold);
}

void PiggyBankPanelBehavior::show() {
  ScreenBehavior::show();
  refreshGold();
}

void PiggyBankPanelBehavior::claim() {
  // Set before playing, because showCoin() reads it and may run inside the playClaim() call.
  rewardMultiplier = 1.0;
  playClaim();
}

void PiggyBankPanelBehavior::showAd() {
  // The screen may be gone by the time the video closes.
  (void)AdsManager::showRewardedVideo([self = Ref<PiggyBankPanelBehavior>(*this)](ShowResult r) {
    if (self) self->HandleShowResult(r);
  });
}

void PiggyBankPanelBehavior::HandleShowResult(ShowResult result) {
  if (AdsManager::logResult(result)) rewardClaim();
}

void PiggyBankPanelBehavior::rewardClaim() {
  rewardMultiplier = 2.0;
  playClaim();
}

void PiggyBankPanelBehavior::playClaim() {
  // Without the animation, or with the screen closed while a video played, the pay-out
  // moment is now.
  if (!anim || !sceneObject().activeInHierarchy() || !anim->play("claim")) showCoin();
}

void PiggyBankPanelBehavior::showCoin() {
  GameMonitor* gm = GameMonitor::in(scene());
  if (gm && gm->soundManager()) gm->soundManager()->playSound(SFX::PIGGY);
  UserLocalData& data = UserLocalData::getInstance();
  // The coin count and the payment are both taken from the hoard, so they must come before it is
  // set to 0.
  coinParticles = coinsFor(data.goldOnHold, rewardMultiplier);
  const double paid = data.goldOnHold * rewardMultiplier;
  data.gold = RecordLimits::amount(data.gold + paid);
  data.goldOnHold = 0;
  Log::info("piggy bank paid {} gold", paid);
  // Sent after the hoard is emptied, so refreshGold() draws the new figure.
  Relay::Publisher::Publish(Topics::kRefreshVictoryScreen);
  (void)startTask(coinTask());
}

FrameTask PiggyBankPanelBehavior::coinTask() {
  // One coin leaves per frame, so a full burst of 40 spans 40 frames. The count runs down even
  // without an emitter.
  while (coinParticles > 0) {
    if (coinParticle) coinParticle->emit(1);
    --coinParticles;
    co_await nextFrame();
  }
}
