#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "record/SkillType.h"

class Animator;
class UIButton;
class UILabel;

// The overdrive confirmation: "ShowOverdriveDialog" (skill, gold price, diamond price) stores
// the offer and shows it; OK() pays with gold, OKDiamond() with diamonds, each only when the
// balance is strictly greater than the price. Deactivates itself on creation; the scene
// builder binds the animator's "doneShow"/"doneHide" events and the buttons.
class DialogOverdriveBehavior : public Component {
 public:
  bool isShowing = false;
  Ref<Animator> anim;
  Ref<UILabel> txtText;
  Ref<UIButton> btnOK;
  Ref<UIButton> btnOKDiamond;
  Ref<UIButton> btnCancel;
  double goldCost = 0;
  double diamondCost = 0;
  SkillType skillType = SkillType::BallNum;

  void awake() override;

  void show();
  void hide();
  // The end of "show": nothing waits for it, the screen is usable from show() on.
  void doneShow() {}
  void doneHide();
  void OK();
  void OKDiamond();

 private:
  // Pays price from balance and raises the skill by one level, when balance > price.
  void buy(double& balance, double price);
};
