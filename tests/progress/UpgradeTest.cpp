/*
 * Checks what a level costs, which balance is enough and what a purchase changes, for skill rows,
 * the overdrive dialog and the counter rows. Skill and counter rows multiply their list price by
 * SkillPurchase::priceFactor(), which grows with the sum of the skill levels, while overdrive
 * prices stay fixed. Past its normal levels a skill row buys nothing itself: it publishes an
 * offer, and the dialog takes the payment. Gold or diamonds must exceed the price, so many tests
 * try the exact price first and a little more afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus/Publisher.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "play/control/Topics.h"
#include "progress/DialogOverdriveBehavior.h"
#include "progress/EnduranceLevelUpItem.h"
#include "progress/EnergyLevelUpItem.h"
#include "progress/LevelUpItem.h"
#include "progress/SkillPurchase.h"
#include "progress/SpeedLevelUpItem.h"
#include "progress/UpgradeMenuBehavior.h"
#include "record/GeneralNumber.h"
#include "record/RecordStore.h"
#include "record/SaveFile.h"
#include "tests/progress/SkillSceneFixture.h"

namespace {

class UpgradeTest : public SkillSceneFixture {
 protected:
  // Levels that sum to `total` without touching BallNum, the skill the rows below raise.
  static void setLevelSum(int total) { setLevel(SkillType::PadSize, total); }

  // A row sells one normal level per price, then up to maxOverdrive further levels through the
  // dialog. With the default of 0 it stops after the last price.
  LevelUpItem& makeRow(std::vector<double> prices, int maxOverdrive = 0) {
    SceneObject& o = scene().createObject("Row");
    LevelUpItem& item = o.addComponent<LevelUpItem>();
    item.skillType = SkillType::BallNum;
    item.moneyCost = std::move(prices);
    item.maxOverdrive = maxOverdrive;
    item.goldOverdriveCost = 50000;
    item.diamondOverdriveCost = 50;
    item.cost = scene().createObject("Cost", &o).addComponent<UILabel>();
    item.level = scene().createObject("Level", &o).addComponent<UILabel>();
    return item;
  }

  // The dialog opens in answer to a message, so it has to exist before offer() is called.
  DialogOverdriveBehavior& makeDialog() {
    SceneObject& o = scene().createObject("DialogOverdrive");
    DialogOverdriveBehavior& d = o.addComponent<DialogOverdriveBehavior>();
    d.txtText = scene().createObject("Text", &o).addComponent<UILabel>();
    d.btnOK = scene().createObject("OK", &o).addComponent<UIButton>();
    d.btnOKDiamond = scene().createObject("OKDiamond", &o).addComponent<UIButton>();
    addAnimator(d);
    return d;
  }

  // Opens the dialog as a level-up row does.
  static void offer(SkillType s, double goldPrice, double diamondPrice) {
    // The parameters are doubles, so a test may write 50 and still publish a double.
    Relay::Publisher::Publish(Topics::kShowOverdriveDialog, s, goldPrice, diamondPrice);
  }
};

TEST_F(UpgradeTest, ThePriceFactorIsATenthOfTheLevelSumPlusOneInSinglePrecision) {
  setLevelSum(12);
  setLevel(SkillType::BallNum, 0);
  // Compared exactly and in float: twelve levels give 0.1 x 12 + 1 = 2.2. Widened to double, 2.2f
  // lies slightly above 2.2, so a factor worked out in double would give slightly different
  // prices.
  EXPECT_EQ(SkillPurchase::priceFactor(), 0.1f * 12.0f + 1.0f);
  // Counter levels are not part of the sum, so the factor must stay at 2.2.
  player().enduranceLevel = 40;
  EXPECT_EQ(SkillPurchase::priceFactor(), 2.2f);
}

TEST_F(UpgradeTest, WithFactor2Point2APriceOf100Shows220AndNeedsMoreThan220Gold) {
  setLevelSum(12);
  LevelUpItem& row = makeRow({100, 200});
  row.refresh();
  EXPECT_EQ(row.cost->text, "220");
  EXPECT_EQ(row.level->text, "lv.0");
  // The label says 220, but the price in double is about 220.000005, because the float factor lies
  // a little above 2.2. The 220.01 used further down is enough and leaves just under 0.01.
  player().gold = 220;
  row.upgrade();
  EXPECT_EQ(player().getSkillLevel(SkillType::BallNum), 0);
  EXPECT_EQ(player().gold, 220);
  // A refused purchase must not publish a refresh; the successful one below publishes exactly one.
  EXPECT_EQ(refreshes, 0);
  player().gold = 220.01;
  row.upgrade();
  EXPECT_EQ(player().getSkillLevel(SkillType::BallNum), 1);
  EXPECT_DOUBLE_EQ(player().gold, 220.01 - 100 * static_cast<double>(2.2f));
  EXPECT_EQ(refreshes, 1);
  RecordStore::flushSaves();
  const auto saved = SaveFile::load(GameUtils::savePath());
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->getSkillLevel(SkillType::BallNum), 1);
}

TEST_F(UpgradeTest, GoldExactlyEqualToAWholePriceBuysNoLevel) {
  // With a factor of exactly 1 no rounding blurs the comparison, so this pins down that a balance
  // equal to the price is refused.
  LevelUpItem& row = makeRow({100});
  player().gold = 100;  // F = 1 on a fresh record, so the price is exactly 100
  row.upgrade();
  EXPECT_EQ(player().getSkillLevel(SkillType::BallNum), 0);
  EXPECT_EQ(player().gold, 100);
}

TEST_F(UpgradeTest, PastTheLastNormalLevelTheRowOffersOverdriveThenStops) {
  LevelUpItem& row = makeRow({100}, 2);
  DialogOverdriveBehavior& dialog = makeDialog();
  // Lifts the price factor well above 1, so that an overdrive price multiplied by it would be
  // noticed. At BallNum level 1 the sum is 21 and the factor 3.1, which would turn 50000 into
  // 155000.
  setLevelSum(20);
  struct Case {
    int level;
    const char* cost;
    bool offers;
  };
  // One price and two overdrive levels put the cap at 1 + 2 = 3: levels 1 and 2 still offer
  // overdrive, level 3 offers nothing.
  for (const Case c :
       {Case{1, "Overdrive", true}, Case{2, "Overdrive", true}, Case{3, "---", false}}) {
    setLevel(SkillType::BallNum, c.level);
    // Puts away the dialog left by the previous case directly, without stepping frames for its
    // animation.
    dialog.doneHide();
    row.refresh();
    EXPECT_EQ(row.cost->text, c.cost) << c.level;
    EXPECT_EQ(row.level->text, "MAX");
    player().gold = 1e9;
    row.upgrade();
    EXPECT_EQ(dialog.isShowing, c.offers) << c.level;
    if (c.offers) {
      // Fixed per row: neither the level nor the price factor changes them.
      EXPECT_EQ(dialog.goldCost, 50000);
      EXPECT_EQ(dialog.diamondCost, 50);
    }
    EXPECT_EQ(player().getSkillLevel(SkillType::BallNum), c.level) << "the row itself buys nothing";
    // Cleared by hand, or the level 3 case, which expects no offer, would still see the flag from
    // level 2.
    dialog.isShowing = false;
  }
}

TEST_F(UpgradeTest, ALockedRowIsHiddenAndBuysNothing) {
  LevelUpItem& row = makeRow({10});
  // Changed after the row is built, from a skill that is open to one that starts locked.
  row.skillType = SkillType::CloneNum;
  player().gold = 1000;
  row.refresh();
  EXPECT_FALSE(row.sceneObject().activeSelf());
  // The gold is far above the price of 10, so only the lock can be what stops this purchase.
  row.upgrade();
  EXPECT_EQ(player().getSkillLevel(SkillType::CloneNum), 0);
  EXPECT_EQ(player().gold, 1000);
  player().unlockSkill(SkillType::CloneNum);
  // The row is inactive at this point, so refresh() has to work on a hidden object in order to
  // bring it back.
  row.refresh();
  EXPECT_TRUE(row.sceneObject().activeSelf());
}

TEST_F(UpgradeTest, TheDialogShowsTheOfferInPlainNumbersAndEnablesWhatTheBalancesReach) {
  DialogOverdriveBehavior& d = makeDialog();
  EXPECT_FALSE(d.sceneObject().activeSelf());
  player().gold = 50000;
  player().diamond = 49;
  offer(SkillType::RightGun, 50000, 50);
  EXPECT_TRUE(d.sceneObject().activeSelf());
  EXPECT_TRUE(d.isShowing);
  EXPECT_EQ(d.skillType, SkillType::RightGun);
  EXPECT_EQ(d.txtText->text, "Overdrive will cost 50000 golds or 50 diamonds, will you process?");
  // The gold balance of 50000 just reaches its price, while 49 diamonds fall one short of 50.
  EXPECT_TRUE(d.btnOK->interactable);
  EXPECT_FALSE(d.btnOKDiamond->interactable);
}

TEST_F(UpgradeTest, TheDialogPaysOnlyWithABalanceStrictlyAboveThePrice) {
  DialogOverdriveBehavior& d = makeDialog();
  // Pointers to the pay method and to the balance field let one loop body check both currencies.
  struct Case {
    const char* what;
    void (DialogOverdriveBehavior::*pay)();
    double UserLocalData::*balance;
    double price;
  };
  const Case cases[] = {
      {"gold", &DialogOverdriveBehavior::OK, &UserLocalData::gold, 50000},
      {"diamonds", &DialogOverdriveBehavior::OKDiamond, &UserLocalData::diamond, 50}};
  for (const Case& c : cases) {
    // The gold round leaves LeftGun at level 1 and one refresh counted, so both are reset before
    // the diamond round.
    UserLocalData::setInstance(UserLocalData());
    refreshes = 0;
    offer(SkillType::LeftGun, 50000, 50);
    player().*c.balance = c.price;
    (d.*c.pay)();
    EXPECT_EQ(player().getSkillLevel(SkillType::LeftGun), 0) << c.what;
    // A refused payment leaves the dialog open, which lets the second attempt below use the same
    // offer.
    EXPECT_TRUE(d.isShowing) << c.what;
    player().*c.balance = c.price + 1;
    (d.*c.pay)();
    EXPECT_EQ(player().getSkillLevel(SkillType::LeftGun), 1) << c.what;
    // The balance was one above the price, so exactly 1 is left.
    EXPECT_EQ(player().*c.balance, 1) << c.what;
    EXPECT_EQ(refreshes, 1) << c.what;
    EXPECT_FALSE(d.isShowing) << c.what;
    world.step(30);
    EXPECT_FALSE(d.sceneObject().activeSelf()) << c.what;
  }
}

TEST_F(UpgradeTest, AnOverdriveLevelCanUnlockASkill) {
  makeManager({rule(SkillType::LeftGun, 1, SkillType::LeftGunDamage)});
  DialogOverdriveBehavior& d = makeDialog();
  offer(SkillType::LeftGun, 100, 1);
  // Set after the offer was made: the payment goes by the balance at the moment of paying, not by
  // the one at opening. Two diamonds exceed the price of 1.
  player().diamond = 2;
  d.OKDiamond();
  EXPECT_TRUE(unlocked(SkillType::LeftGunDamage));
  EXPECT_EQ(notifications, 1);
}

class UpgradeMenuTest : public UpgradeTest {
 protected:
  void SetUp() override {
    UpgradeTest::SetUp();
    SceneObject& o = scene().createObject("UpgradeMenu");
    // The depth of 7 is a marker that has to survive each move of the menu, while x and y are
    // overwritten.
    o.transform().localPosition = {5, 6, 7};
    menu = &o.addComponent<UpgradeMenuBehavior>();
    menu->gold = scene().createObject("Gold", &o).addComponent<UILabel>();
    // The rows come after the menu component, because addRow hands the menu pointer to each of
    // them.
    menu->endurance = &addRow<EnduranceLevelUpItem>(o);
    menu->energy = &addRow<EnergyLevelUpItem>(o);
    menu->speed = &addRow<SpeedLevelUpItem>(o);
  }
  template <class Row>
  Row& addRow(SceneObject& parent) {
    SceneObject& o = scene().createObject("Row", &parent);
    Row& row = o.addComponent<Row>();
    // Two prices mean a cap of two levels.
    row.moneyCost = {7, 20};
    row.upgradeMenu = menu;
    row.cost = scene().createObject("Cost", &o).addComponent<UILabel>();
    row.level = scene().createObject("Level", &o).addComponent<UILabel>();
    return row;
  }
  UpgradeMenuBehavior* menu = nullptr;
};

TEST_F(UpgradeMenuTest, ACounterRowShowsThePriceRoundedUpAndChargesItRoundedDown) {
  setLevelSum(5);  // F = 1.5: p = 7 x 1.5 = 10.5
  menu->refresh();
  EXPECT_EQ(menu->endurance->cost->text, "11");
  EXPECT_EQ(menu->endurance->level->text, "lv.0");
  // The balance is held against the unrounded 10.5, not against the 11 on the label. So 10.5 is
  // refused, 10.75 is enough, and paying 10 out of 10.75 leaves 0.75.
  player().gold = 10.5;
  menu->endurance->upgradeEndurance();
  EXPECT_EQ(player().enduranceLevel, 0);
  player().gold = 10.75;
  menu->endurance->upgradeEndurance();
  EXPECT_EQ(player().enduranceLevel, 1);
  EXPECT_EQ(player().gold, 0.75);
  EXPECT_EQ(menu->endurance->cost->text, "30");  // 20 x 1.5, the next level's price
  EXPECT_EQ(menu->endurance->level->text, "lv.1");
  EXPECT_EQ(menu->gold->text, "GOLD: 0.75");
  EXPECT_EQ(SkillPurchase::priceFactor(), 1.5f) << "counters do not raise the factor";
}

TEST_F(UpgradeMenuTest, EachCounterRowRaisesItsOwnCounterUpToItsCap) {
  struct Case {
    const char* what;
    void (*press)(UpgradeMenuBehavior&);
    int32_t UserLocalData::*counter;
  };
  const Case cases[] = {
      {"endurance", [](UpgradeMenuBehavior& m) { m.endurance->upgradeEndurance(); },
       &UserLocalData::enduranceLevel},
      {"energy", [](UpgradeMenuBehavior& m) { m.energy->upgradeEnergy(); },
       &UserLocalData::energyLevel},
      {"speed", [](UpgradeMenuBehavior& m) { m.speed->upgradeSpeed(); },
       &UserLocalData::speedLevel},
  };
  for (const Case& c : cases) {
    UserLocalData::setInstance(UserLocalData());
    player().gold = 1000;
    // The third press comes at the cap and must change nothing, so the gold spent is 7 + 20 = 27.
    for (int i = 0; i < 3; ++i) c.press(*menu);
    EXPECT_EQ(player().*c.counter, 2) << c.what;
    EXPECT_EQ(player().gold, 1000 - 7 - 20) << c.what;
    // A sum of 2 over the three counters shows that the other two stayed at 0.
    EXPECT_EQ(player().enduranceLevel + player().energyLevel + player().speedLevel, 2) << c.what;
  }
  // The speed case ran last, so the current record holds that counter at its cap.
  EXPECT_EQ(menu->speed->cost->text, "---");
  EXPECT_EQ(menu->speed->level->text, "MAX");
}

// The rows redraw only when what they show from changes, so each change made elsewhere must still
// reach them on the next frame while the menu shows (the gold, their counter and the price
// factor), and a change made while it is hidden when it shows again.
TEST_F(UpgradeMenuTest, ARowFollowsGoldItsCounterAndThePriceFactorChangedElsewhere) {
  CounterLevelUpItem& row = *menu->endurance;
  // Only this test attaches the label for missing gold; the other tests run their rows without
  // one.
  row.txtMissing = scene().createObject("Missing", &row.sceneObject()).addComponent<UILabel>();
  menu->show();
  player().gold = 0;
  world.step(2);
  EXPECT_EQ(row.cost->text, "7");
  EXPECT_EQ(row.txtMissing->text, "need 8 more");  // a purchase needs more than the price
  player().gold = 100;
  world.step();
  EXPECT_EQ(row.txtMissing->text, "");
  player().enduranceLevel = 1;
  world.step();
  EXPECT_EQ(row.level->text, "lv.1");
  EXPECT_EQ(row.cost->text, "20");
  setLevelSum(5);  // F = 1.5
  world.step();
  EXPECT_EQ(row.cost->text, "30");
  menu->hide();
  // Changed while the menu is hidden. After show() no frame is stepped before the labels are read,
  // so showing has to redraw the rows itself.
  player().enduranceLevel = 2;
  world.step();
  menu->show();
  EXPECT_EQ(row.level->text, "MAX");
  EXPECT_EQ(row.cost->text, "---");
}

TEST_F(UpgradeMenuTest, ExactlyThePriceBuysNoCounterLevel) {
  player().gold = 7;
  menu->speed->upgradeSpeed();
  EXPECT_EQ(player().speedLevel, 0);
  EXPECT_EQ(player().gold, 7);
}

TEST_F(UpgradeMenuTest, TheMenuStartsOffScreenAndMovesInKeepingItsDepth) {
  // A reference to the live position, so each check below reads the current values without
  // fetching them again.
  const Vec3& p = menu->transform().localPosition;
  EXPECT_FALSE(menu->isShowing);
  EXPECT_EQ(p.x, UpgradeMenuBehavior::kOffScreen);
  EXPECT_EQ(p.y, UpgradeMenuBehavior::kOffScreen);
  player().gold = 1e16;
  menu->show();
  EXPECT_TRUE(menu->isShowing);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.z, 7);
  EXPECT_EQ(menu->gold->text, "GOLD: 10 quadri");
  // No frame follows, so the menu has to be back off screen as soon as hide() returns.
  menu->hide();
  EXPECT_FALSE(menu->isShowing);
  EXPECT_EQ(p.x, UpgradeMenuBehavior::kOffScreen);
  EXPECT_EQ(p.z, 7);
}

TEST(GeneralNumberTest, WritesUpToFifteenSignificantDigitsWithoutGrouping) {
  const LargeNumberSeparators english = LargeNumberSeparators::english();
  // The decimal mark comes first and the grouping mark second. The grouping mark must not turn up
  // in any result.
  const LargeNumberSeparators german{",", "."};
  struct Case {
    double value;
    const char* english;
    const char* german;
  };
  // The sum 0.1 + 0.2 is stored as 0.30000000000000004 and becomes 0.3 at fifteen digits. The
  // value with eighteen digits is rounded to fifteen and needs an exponent, as does 1e16, which
  // would take seventeen digits written out. The cases cover zero and a negative value too.
  const Case cases[] = {{0, "0", "0"},
                        {50000, "50000", "50000"},
                        {1234.5, "1234.5", "1234,5"},
                        {0.1 + 0.2, "0.3", "0,3"},
                        {123456789012345678.0, "1.23456789012346E+17", "1,23456789012346E+17"},
                        {1e16, "1E+16", "1E+16"},
                        {-2.5, "-2.5", "-2,5"}};
  for (const Case& c : cases) {
    EXPECT_EQ(GeneralNumber::ToString(c.value, english), c.english) << c.value;
    EXPECT_EQ(GeneralNumber::ToString(c.value, german), c.german) << c.value;
  }
}

}  // namespace
