#pragma once
#include "platform/core/Ref.h"
#include "platform/services/AdService.h"
#include "play/control/ScreenBehavior.h"

class CoinBurstBehavior;
class UILabel;

// The piggy bank: shows the gold hoarded while the app was away (goldOnHold) and pays it
// into spendable gold, as it is (claim) or doubled after a rewarded video watched to the end
// (showAd). Either plays "claim", whose pay-out moment (event "showCoin") moves the whole
// hoard at the factor of the last claim and empties it, so a hoard is paid once; a video not
// ready, failed or skipped changes nothing. Nothing is saved here. Redraws its hoard on
// "RefreshVictoryScreen".
class PiggyBankPanelBehavior : public ScreenBehavior {
 public:
  static constexpr int kMaxCoins = 40;
  static constexpr double kGoldPerCoin = 1000;

  Ref<UILabel> txtGoldNum;
  Ref<CoinBurstBehavior> coinParticle;  // absent: no coins fly
  double rewardMultiplier = 1.0;
  int coinParticles = 0;

  // Coins the pay-out of hoard at multiplier emits: one per thousand gold, at most 40, and
  // at least one for any hoard.
  [[nodiscard]] static int coinsFor(double hoard, double multiplier);

  void awake() override;
  void show() override;
  void claim();
  void showAd();
  void HandleShowResult(ShowResult result);
  void rewardClaim();
  void showCoin();
  void refreshGold();

 private:
  void playClaim();
  FrameTask coinTask();
};
