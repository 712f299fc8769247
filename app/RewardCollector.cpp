/*
 * Answers the wheel, piggy bank and VIP screens frame by frame and measures what each one pays.
 * Before a press that should bring a payment, begin() copies the player record's balances; on a
 * later frame, once that screen's own sign of payment appears, end() reports what rose since.
 * restart() has to run between visits, because the open measurement and the frame of the video
 * request stay in members from one answer() to the next.
 */
#include "app/RewardCollector.h"

#include <algorithm>

#include "app/AttemptRecorder.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AdOverlay.h"
#include "platform/ui/UIButton.h"
#include "progress/PiggyBankPanelBehavior.h"
#include "progress/ResultScreenBehavior.h"
#include "progress/VipPanelBehavior.h"
#include "progress/WheelOfFortunePanelBehavior.h"
#include "record/UserLocalData.h"
#include "scenes/ResultScreensBuilder.h"
#include "scenes/RewardScreensBuilder.h"
#include "scenes/ScreenKit.h"

namespace {
using RSB = RewardScreensBuilder;

// Takes null as not shown, so the result of a child lookup can be passed in untested.
bool shown(const SceneObject* button) {
  return button && button->activeInHierarchy();
}
}  // namespace

// The first match wins, in the order VIP, piggy bank, wheel. With no bundle due, 500 gold on hold
// and 2 tickets, the piggy bank is returned; the wheel gets its turn on a later call, once
// goldOnHold is down to 0.
const char* RewardCollector::dueButton(const ResultScreenBehavior& screen) {
  const UserLocalData& data = UserLocalData::getInstance();
  const SceneObject* panel = screen.sceneObject().findChild("Panel");
  if (panel && shown(panel->findChild(ResultScreensBuilder::kVip)) &&
      VipPanelBehavior::isDue(Clock::now()))
    return ResultScreensBuilder::kVip;
  if (screen.btnPiggyBank && shown(&screen.btnPiggyBank->sceneObject()) && data.goldOnHold > 0)
    return ResultScreensBuilder::kPiggyBank;
  if (screen.btnWheel && shown(&screen.btnWheel->sceneObject()) && data.ticket >= 1)
    return ResultScreensBuilder::kWheel;
  return nullptr;
}

bool RewardCollector::handles(const SceneObject& screen) {
  return screen.getComponent<WheelOfFortunePanelBehavior>() ||
         screen.getComponent<PiggyBankPanelBehavior>() || screen.getComponent<VipPanelBehavior>();
}

void RewardCollector::restart() {
  m_feature = nullptr;
  m_busySeen = false;
  m_videoAskedAt = -1;
}

// Called before the press, so the snapshot holds nothing the press brings about. Another begin()
// before end() replaces the snapshot, and a repeated press is measured from its own start.
void RewardCollector::begin(const char* feature) {
  m_feature = feature;
  m_before = RewardPaid::held(UserLocalData::getInstance());
  m_busySeen = false;
}

// A spin that costs 1 ticket and pays 50 gold gives a change of -1 ticket and +50 gold, noted as
// 50 gold and 0 tickets. When nothing rose, nothing is noted, but the measurement is closed all
// the same.
void RewardCollector::end(AttemptRecorder& attempts) {
  const RewardPaid change = RewardPaid::held(UserLocalData::getInstance()) - m_before;
  // Only rises count: the ticket a spin costs is no payment.
  RewardPaid paid;
  paid.gold = std::max(0.0, change.gold);
  paid.diamond = std::max(0.0, change.diamond);
  paid.ticket = std::max(0.0, change.ticket);
  paid.tripleBallsItemNum = std::max<int64_t>(0, change.tripleBallsItemNum);
  paid.shootBallsItemNum = std::max<int64_t>(0, change.shootBallsItemNum);
  if (!paid.none()) attempts.noteReward(m_feature, paid);
  m_feature = nullptr;
}

void RewardCollector::answer(SceneObject& screen, int waited, AttemptRecorder& attempts,
                             const Press& press) {
  if (const auto* wheel = screen.getComponent<WheelOfFortunePanelBehavior>())
    return answerWheel(*wheel, waited, attempts, press);
  if (const auto* piggy = screen.getComponent<PiggyBankPanelBehavior>())
    return answerPiggyBank(*piggy, waited, attempts, press);
  if (const auto* vip = screen.getComponent<VipPanelBehavior>())
    answerVip(*vip, waited, attempts, press);
}

void RewardCollector::answerWheel(const WheelOfFortunePanelBehavior& wheel, int waited,
                                  AttemptRecorder& attempts, const Press& press) {
  if (wheel.isSpinning) {
    // Tells a spin that has stopped from a press that has not turned the wheel yet; without it the
    // first still frame after begin() would end the measurement too early.
    m_busySeen = true;
    return;
  }
  // The spin that stopped has paid.
  if (measuring() && m_busySeen) end(attempts);
  // Stands after end(), so a payment is measured on the frame it shows and not held back until the
  // next press frame.
  if (waited % kPressEvery != 0) return;
  const SceneObject& root = wheel.sceneObject();
  if (UserLocalData::getInstance().ticket >= 1 && wheel.btnSpin &&
      wheel.btnSpin->isInteractable()) {
    begin("wheel");
    press(root, RSB::kSpin);
    return;
  }
  press(root, ScreenKit::kClose);
}

void RewardCollector::answerPiggyBank(const PiggyBankPanelBehavior& piggy, int waited,
                                      AttemptRecorder& attempts, const Press& press) {
  const double hoard = UserLocalData::getInstance().goldOnHold;
  // An empty hoard is this screen's sign of payment, whether the video or the plain claim emptied
  // it.
  if (measuring() && hoard <= 0) end(attempts);
  // The video plays over the screen; its result pays or leaves the hoard.
  if (const SceneObject* video = piggy.scene().find(AdOverlay::kObjectName, true);
      video && video->activeInHierarchy())
    return;
  // With the video asked for at frame 0, the 900 frames of patience run out between two press
  // frames, so the claim is first pressed at frame 920.
  if (waited % kPressEvery != 0) return;
  const SceneObject& root = piggy.sceneObject();
  if (hoard <= 0) {
    press(root, ScreenKit::kClose);
  } else if (m_videoAskedAt < 0) {
    begin("piggy");
    // Kept only if the button was found; otherwise it stays -1 and the next press frame asks
    // again.
    if (press(root, ResultScreensBuilder::kWatch)) m_videoAskedAt = waited;
  } else if (waited - m_videoAskedAt >= kVideoPatienceFrames) {
    // No video came, or it failed or was skipped: the hoard as it is.
    press(root, RSB::kClaim);
  }
}

void RewardCollector::answerVip(const VipPanelBehavior& vip, int waited, AttemptRecorder& attempts,
                                const Press& press) {
  if (vip.isPaying()) return;
  // Read once, so the end of the measurement and the choice of button below rest on the same
  // answer.
  const bool due = VipPanelBehavior::isDue(Clock::now());
  if (measuring() && !due) end(attempts);
  if (waited % kPressEvery != 0) return;
  const SceneObject& root = vip.sceneObject();
  if (due && vip.btnVipReward && vip.btnVipReward->isInteractable()) {
    begin("vip");
    press(root, RSB::kCollect);
    return;
  }
  press(root, ScreenKit::kClose);
}
