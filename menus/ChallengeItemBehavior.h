#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "play/field/LevelConfigBehavior.h"

class UILabel;
class UIToggle;

// One challenge toggle of the stage panel. Switching it on multiplies the controller's
// multiplier of its type by the value (truncated to an int) and adds its bonus gold;
// switching it off undoes both; either way the level restarts with the challenges kept
// ("StartLevel" with keep = true). The toggle's onValueChanged must call onValueChange.
class ChallengeItemBehavior : public Component {
 public:
  static constexpr const char* textForBlockHPMultiplier = "Blocks HP x";
  static constexpr const char* textForGiantBlockMultiplier = "Giant Blocks HP x";
  static constexpr const char* textForBlockMoveSpeedMultiplier = "Drop Speed x";

  bool isInit = false;  // swallow the next value-change notification
  Ref<UIToggle> toggle;
  Ref<UILabel> label;
  Ref<UILabel> rewardLabel;
  LevelConfigBehavior::ChallengeType challengeType =
      LevelConfigBehavior::ChallengeType::BlockHPMultiplier;
  float challengeValue = 1;
  int bonusValue = 0;

  // Shows the challenge and switches the toggle off; the notification that produces is
  // swallowed, so the template's toggle must start on.
  void init(const LevelConfigBehavior::Challenge& challenge);
  void onValueChange();

 private:
  [[nodiscard]] static std::string getTextForChallenge(LevelConfigBehavior::ChallengeType type,
                                                       float value);
};
