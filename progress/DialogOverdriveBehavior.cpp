/*
 * Turns an offer message into a prompt and then into a payment in one of two currencies. The
 * message's values are stored in fields first and show() draws from those fields. OK() and
 * OKDiamond() each hand a reference to their own balance in the player record to buy(), which
 * charges that balance directly, raises the skill and hides the dialog.
 */
#include "progress/DialogOverdriveBehavior.h"

#include "bus/SceneObjectExtension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "play/control/Topics.h"
#include "progress/SkillPurchase.h"
#include "record/GeneralNumber.h"
#include "record/UserLocalData.h"

void DialogOverdriveBehavior::awake() {
  // The subscription lives with the object, which stays subscribed while inactive.
  (void)Relay::SceneObjectExtension::Subscribe(
      *this, Topics::kShowOverdriveDialog, [this](SkillType pSkill, double pGold, double pDiamond) {
        skillType = pSkill;
        goldCost = pGold;
        diamondCost = pDiamond;
        show();
      });
  ScreenBehavior::awake();
}

void DialogOverdriveBehavior::show() {
  ScreenBehavior::show();
  if (UILabel* t = txtText.get()) {
    t->text = "Overdrive will cost " + GeneralNumber::ToString(goldCost) + " golds or " +
              GeneralNumber::ToString(diamondCost) + " diamonds, will you process?";
  }
  const UserLocalData& data = UserLocalData::getInstance();
  if (UIButton* b = btnOK.get()) b->interactable = data.gold >= goldCost;
  if (UIButton* b = btnOKDiamond.get()) b->interactable = data.diamond >= diamondCost;
}

void DialogOverdriveBehavior::OK() {
  buy(UserLocalData::getInstance().gold, goldCost);
}

void DialogOverdriveBehavior::OKDiamond() {
  buy(UserLocalData::getInstance().diamond, diamondCost);
}

void DialogOverdriveBehavior::buy(double& balance, double price) {
  // The negated comparison also refuses a NaN on either side. At a price of 500, a balance of 501
  // passes and leaves 1.
  if (!(balance > price)) return;
  balance -= price;
  UserLocalData::getInstance().addSkillLevel(skillType, 1);
  SkillPurchase::levelBought(scene(), skillType);
  hide();
}
