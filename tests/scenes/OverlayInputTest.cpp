#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "menus/LevelItemBehavior.h"
#include "menus/SelectStagePanelBehavior.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "play/control/GameMonitor.h"
#include "play/control/ScreenBehavior.h"
#include "play/field/FieldGeometry.h"
#include "play/field/GameUtils.h"
#include "play/field/PadBehavior.h"
#include "progress/ItemGridBehavior.h"
#include "progress/UnlockPanelBehavior.h"
#include "tests/scenes/ShippedSceneTest.h"
#include "tests/support/CaseName.h"

namespace {

// The shipped game scene with a level in play, worked only through the test world's pointer.
class OverlayInputTest : public ShippedSceneTest {
 public:
  static constexpr int kSettle = 30;  // frames for a show or hide animation to run out

  OverlayInputTest() : ShippedSceneTest("brickwave_overlay_input_tests") {}

  GameMonitor& gm() { return *GameMonitor::in(world.scene()); }
  // "Object/child/path": the first object of that name, active or not, then the path below.
  SceneObject& named(const std::string& path) {
    const size_t slash = path.find('/');
    SceneObject* o = world.scene().find(path.substr(0, slash), true);
    if (o && slash != std::string::npos) o = o->findChild(path.substr(slash + 1));
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  TestWorld& testWorld() { return world; }
  void settle() { world.step(kSettle); }
  // A tap on the named object, then time for what it opens or closes to settle.
  void tap(const std::string& path) {
    world.click(named(path));
    world.step(kSettle);
  }
  // The first level started from the stage panel with the pointer, and launched.
  void startLevel() {
    auto& panel = as<SelectStagePanelBehavior>(gm().wiring().selectStage);
    world.step(kSettle);
    world.click((*panel.listLevelItem)[0]->sceneObject());
    world.click(panel.btnStart->sceneObject());
    world.step(kSettle);
    ASSERT_FALSE(panel.isShowing);
    EXPECT_FLOAT_EQ(drag(400, padLine()), 0) << "the drag that launches, after the stage panel";
  }
  // The pointer resting on the middle of the named object.
  void hover(const std::string& path) {
    const RectTransform& r = *named(path).getComponent<RectTransform>();
    const Vec2 middle = (r.screenMin() + r.screenMax()) * 0.5f;
    world.pointerMove(middle.x, middle.y);
    world.step();
  }
  // A finger put down in the middle of the field at height y, moved sideways to x over a few
  // frames and lifted there; returns how far the pad stood from the point under the finger
  // before it was lifted (the camera shakes, so that point is read in the same frame).
  float drag(float x, float y) {
    constexpr float kFromX = 270;
    world.pointerDown(kFromX, y);
    world.step();
    for (int i = 1; i <= 4; ++i) {
      world.pointerMove(kFromX + (x - kFromX) * static_cast<float>(i) / 4, y);
      world.step();
    }
    const float miss = gm().pad()->transform().position().x - padUnder(x, y);
    world.pointerUp(x, y);
    world.step();
    return miss;
  }
  // The screen height of the pad's line, where a drag moves the pad before the launch.
  float padLine() { return gm().cam()->worldToScreenPoint({0, FieldGeometry::kPadY, 0}).y; }
  // Where the pad stands under a pointer at (x, y).
  static float padUnder(float x, float y) {
    return std::clamp(GameUtils::GetWorldPositionOnPlane({x, y, 0}, 0).x,
                      FieldGeometry::kPadLeftmostX, FieldGeometry::kPadRightmostX);
  }
};

// A button that goes away under the pointer hears no exit: it gives the hover back itself,
// and only the hovered one does.
TEST_F(OverlayInputTest, OnlyAHoveredButtonThatGoesAwayLetsThePadFollowAgain) {
  startLevel();
  hover("PauseButton");
  ASSERT_FALSE(gm().willFollowPointer());
  named("OptionsButton").setActive(false);
  world.step();
  EXPECT_FALSE(gm().willFollowPointer()) << "a button the pointer is not on changes nothing";
  named("PauseButton").setActive(false);
  EXPECT_TRUE(gm().willFollowPointer());
  named("PauseButton").setActive(true);
  world.step();
  hover("MoreGamesButton");
  ASSERT_FALSE(gm().willFollowPointer());
  named("MoreGamesButton").destroy();
  world.step();
  EXPECT_TRUE(gm().willFollowPointer());
  EXPECT_FLOAT_EQ(drag(150, 300), 0);
}

// One screen over play, opened and closed as a player does it; screen names the object of
// the screen that must be showing in between (none for a notification, which closes itself).
struct Overlay {
  const char* name;
  const char* screen;
  std::function<void(OverlayInputTest&)> open;
  std::function<void(OverlayInputTest&)> close;
};
void PrintTo(const Overlay& o, std::ostream* out) {
  *out << o.name;
}

class PadAfterOverlayTest : public OverlayInputTest,
                            public ::testing::WithParamInterface<Overlay> {};

// The pad follows the very next drag, to the left and back to the right, once the screen is
// gone.
TEST_P(PadAfterOverlayTest, ThePadFollowsTheNextDrag) {
  startLevel();
  ASSERT_TRUE(gm().hasStarted());
  const Overlay& overlay = GetParam();
  overlay.open(*this);
  if (overlay.screen) {
    const SceneObject& o = named(overlay.screen);
    const auto* screen = o.getComponent<ScreenBehavior>();
    ASSERT_TRUE(screen ? screen->isShowing : o.activeInHierarchy()) << overlay.screen << " opened";
  }
  overlay.close(*this);
  ASSERT_TRUE(gm().isPlaying()) << "back in play";
  EXPECT_FLOAT_EQ(drag(120, padLine()), 0);
  EXPECT_FLOAT_EQ(drag(430, padLine()), 0);
}

void nothing(OverlayInputTest&) {}

INSTANTIATE_TEST_SUITE_P(
    EveryScreenOverPlay, PadAfterOverlayTest,
    ::testing::Values(
        Overlay{"OptionsFromTheHud", "OptionMenu",
                [](OverlayInputTest& s) { s.tap("OptionsButton"); },
                [](OverlayInputTest& s) { s.tap("OptionMenu/Panel/Close"); }},
        Overlay{"OptionsFromThePausePanel", "OptionMenu",
                [](OverlayInputTest& s) {
                  s.tap("PauseButton");
                  s.tap("PausePanel/Panel/Options");
                },
                [](OverlayInputTest& s) {
                  s.tap("OptionMenu/Panel/Close");
                  s.tap("PausePanel/Panel/Resume");
                }},
        Overlay{"Pause", "PausePanel", [](OverlayInputTest& s) { s.tap("PauseButton"); },
                [](OverlayInputTest& s) { s.tap("PausePanel/Panel/Resume"); }},
        Overlay{"Skills", "UnlockedSkillPanel", [](OverlayInputTest& s) { s.tap("SkillsButton"); },
                [](OverlayInputTest& s) { s.tap("UnlockedSkillPanel/Close"); }},
        Overlay{"Upgrades", "UpgradeMenu", [](OverlayInputTest& s) { s.tap("UpgradesButton"); },
                [](OverlayInputTest& s) { s.tap("UpgradeMenu/Close"); }},
        Overlay{"ItemGrid", "ItemGrid",
                [](OverlayInputTest& s) {
                  s.named("ItemGrid").getComponent<ItemGridBehavior>()->show();
                  s.settle();
                },
                [](OverlayInputTest& s) { s.tap("ItemGrid/Panel/Close"); }},
        Overlay{"FeatureUnlockedBanner", "UnlockPanel",
                [](OverlayInputTest& s) {
                  s.named("UnlockPanel").getComponent<UnlockPanelBehavior>()->show(1);
                  s.settle();
                },
                [](OverlayInputTest& s) { s.tap("UnlockPanel/OK"); }},
        Overlay{"ContinueOffer", "WatchAdMenu",
                [](OverlayInputTest& s) {
                  (void)s.gm().resultScreenClosed();  // the offer comes from the second play on
                  s.gm().showWatchAdMenu();
                  s.settle();
                },
                [](OverlayInputTest& s) {
                  s.tap("WatchAdMenu/Panel/Watch");
                  s.testWorld().stepUntil([&s] { return s.gm().isPlaying(); }, 600);
                }},
        Overlay{"CrossPromotion", "CrossPromotionScreen",
                [](OverlayInputTest& s) { s.tap("MoreGamesButton"); },
                [](OverlayInputTest& s) { s.tap("CrossPromotionScreen/Panel/Close"); }},
        // The strip stands over the field as the drags start.
        Overlay{"Notification", nullptr,
                [](OverlayInputTest& s) {
                  s.gm().showNotification("New skill: Pad Size");
                  s.settle();
                },
                nothing}),
    CaseName{});

}  // namespace
