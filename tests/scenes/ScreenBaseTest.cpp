#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "play/control/GameMonitor.h"
#include "play/control/ScreenBehavior.h"
#include "play/control/StageSelectScreen.h"
#include "play/field/StageConfigBehavior.h"
#include "progress/UnlockPanelBehavior.h"
#include "record/GameContent.h"
#include "record/SkillContent.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "tests/scenes/ShippedSceneTest.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr int kSettle = 40;  // frames for a show or hide animation to run out

// The shipped game scene: every screen as its builder wires it, seen through the screen base.
class ScreenBaseTest : public ShippedSceneTest {
 protected:
  ScreenBaseTest() : ShippedSceneTest("brickwave_screen_base") {}
};

void showPlain(ScreenBehavior& s) {
  s.show();
}

void showFirstFeature(ScreenBehavior& s) {
  static_cast<UnlockPanelBehavior&>(s).show(0);
}

void showFirstStage(ScreenBehavior& s) {
  static_cast<StageSelectScreen&>(s).showWithStageSelected(
      *GameMonitor::in(s.scene())->listStageConfig().front(), 0);
}

// A screen built without its fade closes at once, one whose end of "hide" reaches nothing
// never closes, and one that should stay active while hidden must not be switched off.
// The result screens and the victory image run game steps as they show; the level screen
// tests play them.
TEST_F(ScreenBaseTest, EveryScreenOpensAndClosesAsItsBuilderWiresIt) {
  struct Case {
    const char* name;
    void (*open)(ScreenBehavior&);
    bool activeWhileHidden;  // parked off screen or see-through instead of switched off
  };
  const Case cases[] = {{"UnlockedSkillPanel", showPlain, false},
                        {"DialogOverdrive", showPlain, false},
                        {"UnlockPanel", showFirstFeature, false},
                        {"UpgradeMenu", showPlain, true},
                        {"ItemGrid", showPlain, true},
                        {"RewardPanel", showPlain, false},
                        {"WatchAdMenu", showPlain, false},
                        {"RateUsDialog", showPlain, false},
                        {"SelectStagePanel", showFirstStage, true}};
  for (const Case& c : cases) {
    SceneObject* o = world.scene().find(c.name, true);
    ASSERT_NE(o, nullptr) << c.name;
    ScreenBehavior* s = o->getComponent<ScreenBehavior>();
    ASSERT_NE(s, nullptr) << c.name;
    c.open(*s);
    world.step(kSettle);
    EXPECT_TRUE(s->isShowing) << c.name;
    EXPECT_TRUE(o->activeSelf()) << c.name;
    s->hide();
    EXPECT_FALSE(s->isShowing) << c.name;
    EXPECT_TRUE(o->activeSelf()) << c.name << " fades out first";
    world.step(kSettle);
    EXPECT_EQ(o->activeSelf(), c.activeWhileHidden) << c.name;
  }
}

}  // namespace
