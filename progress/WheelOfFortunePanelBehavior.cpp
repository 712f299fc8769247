/*
 * Settles the prize first and then animates towards it: startSpin takes the payment, fixes
 * bonusIndex and the final angle, and starts spinTask, which turns the disc frame by frame and
 * pays at the end. The two share time, divider, targetRotation and isSpinning, so startSpin sets
 * them before the task starts. While isSpinning holds, a further spin is refused and show leaves
 * the disc's angle alone.
 */
#include "progress/WheelOfFortunePanelBehavior.h"

#include <algorithm>
#include <cmath>

#include "bus/SceneObjectExtension.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"
#include "play/control/Topics.h"
#include "play/decor/SoundManager.h"
#include "record/GeneralNumber.h"
#include "record/UserLocalData.h"

namespace {
// Upper ends (exclusive) of the draws that select each segment, in the order they are tested.
struct Band {
  int below;
  int segment;
};
// Tested from the left, so the limits must rise, and a band's width is its chance in percent:
// draws 12 to 16 select segment 5, draws 47 to 99 segment 0.
constexpr Band kBands[] = {{2, 1}, {7, 3}, {12, 4}, {17, 5}, {47, 2}, {100, 0}};

// Where the slow-down steps begin and the divisor each steps towards; from the last on it
// stays as it is.
struct Step {
  float below;
  float target;
};
constexpr float kFreeSpin = 0.4f;
constexpr Step kSteps[] = {{0.6f, 2}, {0.8f, 4}, {0.9f, 8}, {0.95f, 16}};

// fmod keeps the sign of its argument, hence the extra turn for negatives: -90 becomes 270, and
// 450 becomes 90.
float wrapDegrees(float d) {
  const float w = std::fmod(d, 360.0f);
  return w < 0 ? w + 360.0f : w;
}
}  // namespace

WheelOfFortunePanelBehavior::Outcome WheelOfFortunePanelBehavior::outcomeOf(int draw) {
  for (const Band& b : kBands) {
    if (draw < b.below)
      return {b.segment, kFullTurns + kSegmentAngle * static_cast<float>(b.segment)};
  }
  // Reached only by a draw of 100 or more, outside the range startSpin uses.
  return {0, kFullTurns};
}

float WheelOfFortunePanelBehavior::dividerTarget(float t) {
  if (t < kFreeSpin) return 0;
  for (const Step& s : kSteps) {
    // Progress 0.5 gives 2 and 0.85 gives 8; a value equal to a limit belongs to the next step.
    if (t < s.below) return s.target;
  }
  return -1;
}

void WheelOfFortunePanelBehavior::awake() {
  (void)Relay::SceneObjectExtension::Subscribe(*this, Topics::kRefreshVictoryScreen,
                                               [this] { refreshTickets(); });
  ScreenBehavior::awake();
}

void WheelOfFortunePanelBehavior::refreshTickets() {
  if (txtTicketNum)
    txtTicketNum->text = GeneralNumber::ToString(UserLocalData::getInstance().ticket);
}

void WheelOfFortunePanelBehavior::show() {
  ScreenBehavior::show();
  // A spin still turning keeps its angle; it pays when it stops.
  if (!isSpinning && wheel) wheel->transform().localEulerAngles = defaultRot;
  refreshTickets();
  showButtons();
}

bool WheelOfFortunePanelBehavior::hasTicket() {
  return UserLocalData::getInstance().ticket >= 1;
}

bool WheelOfFortunePanelBehavior::hasDiamond() {
  return UserLocalData::getInstance().diamond >= 1;
}

void WheelOfFortunePanelBehavior::showButtons() {
  // The diamond button replaces the ticket button only when a diamond can pay; with neither
  // currency the ticket button stays visible but unusable.
  const bool diamondSpin = !hasTicket() && hasDiamond();
  if (btnSpin) {
    btnSpin->sceneObject().setActive(!diamondSpin);
    btnSpin->interactable = hasTicket() && !isSpinning;
  }
  if (btnSpinDiamond) {
    btnSpinDiamond->sceneObject().setActive(diamondSpin);
    btnSpinDiamond->interactable = !isSpinning;
  }
}

bool WheelOfFortunePanelBehavior::payForSpin() {
  UserLocalData& data = UserLocalData::getInstance();
  if (hasTicket()) {
    data.ticket -= 1;
  } else if (hasDiamond()) {
    data.diamond -= 1;
  } else {
    Log::info("wheel of fortune: no ticket and no diamond to spin with");
    return false;
  }
  return true;
}

void WheelOfFortunePanelBehavior::spin() {
  startSpin();
}

void WheelOfFortunePanelBehavior::spinDiamond() {
  startSpin();
}

void WheelOfFortunePanelBehavior::startSpin() {
  // The order matters: isSpinning is tested first, so a press during a spin costs nothing.
  if (isSpinning || !payForSpin()) return;
  if (wheel) wheel->transform().localEulerAngles = defaultRot;
  targetRotation = {wrapDegrees(defaultRot.x), wrapDegrees(defaultRot.y),
                    wrapDegrees(defaultRot.z)};
  randomValue = Random::range(0, kDrawRange);
  const Outcome outcome = outcomeOf(randomValue);
  bonusIndex = outcome.bonusIndex;
  // Segment 3 adds 3600 + 180 = 3780 degrees, so the disc comes to rest half a turn from its
  // starting angle.
  targetRotation.z += outcome.turn;
  time = 0;
  divider = 0;
  isSpinning = true;
  if (btnSpin) btnSpin->interactable = false;
  refreshTickets();
  (void)startTask(spinTask());
}

FrameTask WheelOfFortunePanelBehavior::spinTask() {
  GameMonitor* gm = GameMonitor::in(scene());
  if (gm && gm->soundManager()) gm->soundManager()->playSound(SFX::WHEEL);
  while (time < 1) {
    const float target = dividerTarget(time);
    if (target == 0) {
      divider = 0;
    } else if (target > 0 && divider < target) {
      // Rises by one per frame rather than jumping to the target, which softens each slow-down.
      divider += 1;
    }
    // A divider of 0 advances by the full frame time, 2 by a third and 16 by a seventeenth. The
    // cap at 1 makes the last step land exactly on targetRotation.
    time = std::min(1.0f, time + Time::deltaTime() / (divider + 1));
    if (wheel)
      wheel->transform().localEulerAngles = defaultRot + (targetRotation - defaultRot) * time;
    co_await nextFrame();
  }
  isSpinning = false;
  if (btnSpin) btnSpin->interactable = hasTicket();
  if (btnSpinDiamond) btnSpinDiamond->interactable = true;
  const size_t k = static_cast<size_t>(bonusIndex);
  // The controller is looked up again because frames have passed since the task first fetched it.
  // The index is 0 to 5, which fits both six-entry arrays.
  if ((gm = GameMonitor::in(scene()))) gm->showBonusItem(listItem[k], listAmount[k]);
}
