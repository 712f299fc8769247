#pragma once
#include <array>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "play/control/ScreenBehavior.h"
#include "record/BonusItem.h"

class SceneObject;
class UIButton;
class UILabel;

// The wheel of fortune. A spin costs a ticket, or a diamond when no ticket is left, and is
// refused with neither. Its segment is drawn at the spin from the game's random source
// (0 to 99: 53 % segment 0, 2 % segment 1, 30 % segment 2, 5 % each segments 3 to 5); the
// disc then turns ten full turns plus 60 degrees per segment index, slowing in steps, and
// one frame after it stands still the controller pays the segment (showBonusItem). The spin
// runs on this screen's own task, which closing the screen does not stop: every spin pays
// exactly once. Nothing is saved here. Redraws its ticket count on "RefreshVictoryScreen".
class WheelOfFortunePanelBehavior : public ScreenBehavior {
 public:
  static constexpr int kSegmentCount = 6;
  static constexpr float kFullTurns = 3600;   // ten turns, degrees
  static constexpr float kSegmentAngle = 60;  // degrees per segment
  static constexpr int kDrawRange = 100;      // the draw is 0 to 99

  // The segment a draw selects and the z turn the spin adds for it.
  struct Outcome {
    int bonusIndex;
    float turn;
  };
  [[nodiscard]] static Outcome outcomeOf(int draw);
  // The slow-down divisor a spin steps towards at progress t: 0 before the first step, -1
  // from the last step on, where the divisor stays as it is.
  [[nodiscard]] static float dividerTarget(float t);

  Ref<UILabel> txtTicketNum;
  Ref<SceneObject> wheel;  // the disc: its local z rotation turns
  Ref<UIButton> btnSpin;
  Ref<UIButton> btnSpinDiamond;
  std::array<BonusItem, kSegmentCount> listItem{};
  std::array<int, kSegmentCount> listAmount{};
  Vec3 defaultRot;
  Vec3 targetRotation;
  float time = 0;
  int bonusIndex = 0;
  int randomValue = 0;
  float divider = 0;
  bool isSpinning = false;  // from a spin until its payout

  void awake() override;
  void show() override;
  // The two spin buttons; both take a ticket first, else a diamond, and do nothing with
  // neither or while a spin runs.
  void spin();
  void spinDiamond();
  void refreshTickets();

 private:
  [[nodiscard]] static bool hasTicket();
  [[nodiscard]] static bool hasDiamond();
  [[nodiscard]] static bool payForSpin();
  void startSpin();
  void showButtons();
  FrameTask spinTask();
};
