/*
 * Works through the shipped scene's upgrade screens by clicking their buttons, then checks both
 * the player's record and what the labels show. Objects are looked up by scene name, and a press
 * clicks one and steps enough frames for its screen to animate, so the checks read a settled
 * state. Gold, diamonds and skill levels are written straight into the shared player record before
 * the screen that spends them is opened. The base fixture replaces that record before each test,
 * so purchases do not carry over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progress/DialogOverdriveBehavior.h"
#include "progress/LevelUpItem.h"
#include "progress/UnlockPanelBehavior.h"
#include "progress/UnlockedSkillPanelBehavior.h"
#include "progress/UpgradeMenuBehavior.h"
#include "record/GameContent.h"
#include "record/SkillContent.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "tests/scenes/ShippedSceneTest.h"
#include "tests/support/TestWorld.h"

namespace {

// The shipped game scene, driven with the pointer as a player would.
class UpgradeScreensTest : public ShippedSceneTest {
 protected:
  UpgradeScreensTest() : ShippedSceneTest("brickwave_screen_tests") {}

  Scene& scene() { return world.engine().scene(); }
  SceneObject& object(const std::string& name) {
    // The true flag lets the search reach inactive objects, which is needed because closed screens
    // are inactive. A missing name throws, so the test fails with that name instead of
    // dereferencing null.
    SceneObject* o = scene().find(name, true);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  template <class T>
  T& component(const std::string& name) {
    return *object(name).getComponent<T>();
  }
  // A click on o, then the screens animate.
  void press(SceneObject& o) {
    world.click(o);
    world.step(29);
  }
  // The rows share the child name Buy, so the button is looked up under its own row and not across
  // the scene.
  SceneObject& rowButton(const std::string& row) { return *object(row).findChild("Buy"); }
  static UserLocalData& player() { return UserLocalData::getInstance(); }
};

TEST_F(UpgradeScreensTest, EveryScreenStartsClosed) {
  EXPECT_FALSE(object("UnlockedSkillPanel").activeSelf());
  EXPECT_FALSE(object("DialogOverdrive").activeSelf());
  EXPECT_FALSE(object("UnlockPanel").activeSelf());
  EXPECT_FALSE(component<UpgradeMenuBehavior>("UpgradeMenu").isShowing);
}

TEST_F(UpgradeScreensTest, TheSkillPanelBuysLevelsAndOpensTheNextSkill) {
  player().gold = 10000;
  press(object("SkillsButton"));
  auto& panel = component<UnlockedSkillPanelBehavior>("UnlockedSkillPanel");
  ASSERT_TRUE(panel.isShowing);
  EXPECT_EQ(panel.listLevelUpItem.size(), static_cast<size_t>(kSkillTypeCount));
  auto& ball = component<LevelUpItem>("LevelUpBallNum");
  EXPECT_EQ(ball.cost->text, "100");
  EXPECT_EQ(ball.level->text, "lv.0");
  EXPECT_FALSE(object("LevelUpCloneNum").activeSelf());
  // Three purchases take BallNum from level 0 to 3, which also unlocks CloneNum, so its row,
  // inactive until now, has to appear.
  for (int i = 0; i < 3; ++i) press(rowButton("LevelUpBallNum"));
  EXPECT_EQ(player().getSkillLevel(SkillType::BallNum), 3);
  EXPECT_TRUE(player().getSkillData(SkillType::CloneNum)->isUnlocked);
  EXPECT_TRUE(object("LevelUpCloneNum").activeSelf());
  EXPECT_EQ(ball.level->text, "lv.3");
  EXPECT_EQ(component<UILabel>("Gold").text.rfind("GOLD: ", 0), 0u);
  press(*object("UnlockedSkillPanel").findChild("Close"));
  EXPECT_FALSE(object("UnlockedSkillPanel").activeSelf());
}

TEST_F(UpgradeScreensTest, APastTheCapRowOpensTheOverdriveDialogWhichPaysInDiamonds) {
  const SkillRowContent& row = SkillContent::shared().row(SkillType::PadSize);
  // A level equal to the number of gold prices has no price left: with 5 prices, levels 0 to 4
  // would have one and level 5 would need overdrive. One diamond above the cost leaves exactly 1
  // after paying.
  player().getSkillData(SkillType::PadSize)->skillLevel = static_cast<int>(row.moneyCost.size());
  player().diamond = row.diamondOverdriveCost + 1;
  press(object("SkillsButton"));
  EXPECT_EQ(component<LevelUpItem>("LevelUpPadSize").cost->text, "Overdrive");
  press(rowButton("LevelUpPadSize"));
  auto& dialog = component<DialogOverdriveBehavior>("DialogOverdrive");
  ASSERT_TRUE(dialog.isShowing);
  EXPECT_NE(dialog.txtText->text.find("diamonds, will you process?"), std::string::npos);
  EXPECT_FALSE(dialog.btnOK->interactable);
  EXPECT_TRUE(dialog.btnOKDiamond->interactable);
  press(object("OKDiamond"));
  EXPECT_EQ(player().getSkillLevel(SkillType::PadSize), static_cast<int>(row.moneyCost.size()) + 1);
  EXPECT_EQ(player().diamond, 1);
  EXPECT_FALSE(object("DialogOverdrive").activeSelf());
}

TEST_F(UpgradeScreensTest, TheUpgradeMenuOpensBuysACounterLevelAndCloses) {
  player().gold = 10000;
  press(object("UpgradesButton"));
  auto& menu = component<UpgradeMenuBehavior>("UpgradeMenu");
  ASSERT_TRUE(menu.isShowing);
  press(rowButton("Speed"));
  EXPECT_EQ(player().speedLevel, 1);
  // Entry 0 is the price of going from level 0 to level 1.
  EXPECT_EQ(player().gold, 10000 - SkillContent::shared().speedCost[0]);
  press(*object("UpgradeMenu").findChild("Close"));
  EXPECT_FALSE(menu.isShowing);
}

TEST_F(UpgradeScreensTest, TheScreensLabelsAreDrawnAtAReadableSize) {
  press(object("SkillsButton"));
  press(object("UpgradesButton"));
  component<UnlockPanelBehavior>("UnlockPanel").show(0);
  world.step(30);
  // Counts the labels that had text, so the test cannot pass because the loop found nothing to
  // measure.
  int checked = 0;
  for (UILabel* l : scene().findComponents<UILabel>()) {
    if (l->text.empty()) continue;
    EXPECT_GE(l->currentLayout().pixelSize, 10) << l->sceneObject().name() << ": " << l->text;
    ++checked;
  }
  EXPECT_GT(checked, 30);
}

}  // namespace
