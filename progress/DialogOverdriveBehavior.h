#pragma once
#include "platform/core/Ref.h"
#include "play/control/ScreenBehavior.h"
#include "record/SkillType.h"

class UIButton;
class UILabel;

// The overdrive confirmation: "ShowOverdriveDialog" (skill, gold price, diamond price) stores
// the offer and shows it, with the prices in its text and each pay button usable when the
// balance covers its price; OK() pays with gold, OKDiamond() with diamonds, each only when
// the balance is strictly greater than the price, and closes the dialog.
class DialogOverdriveBehavior : public ScreenBehavior {
 public:
  Ref<UILabel> txtText;
  Ref<UIButton> btnOK;
  Ref<UIButton> btnOKDiamond;
  Ref<UIButton> btnCancel;
  double goldCost = 0;
  double diamondCost = 0;
  SkillType skillType = SkillType::BallNum;

  void awake() override;

  void show() override;
  void OK();
  void OKDiamond();

 private:
  // Pays price from balance and raises the skill by one level, when balance > price.
  void buy(double& balance, double price);
};
