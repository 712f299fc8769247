/*
 * Runs the shipped game scene and checks which screen the pilot reports on top, and that its
 * answers close every dialog listed here. Each test starts with the stage panel up; tests that
 * need another screen hide it first and let the frames settle. Dialogs are shown through their own
 * components and topScreen is asked again after each change, so the expectations follow the live
 * scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AttemptRecorder.h"
#include "app/ScreenPilot.h"
#include "menus/RateUsDialogBehavior.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "play/control/GameMonitor.h"
#include "play/control/StageSelectScreen.h"
#include "progress/DialogOverdriveBehavior.h"
#include "progress/ItemGridBehavior.h"
#include "progress/UnlockPanelBehavior.h"
#include "progress/UnlockedSkillPanelBehavior.h"
#include "progress/UpgradeMenuBehavior.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/ResultScreensBuilder.h"
#include "scenes/StagePanelBuilder.h"
#include "scenes/UpgradeScreensBuilder.h"
#include "tests/support/TestWorld.h"

namespace {

using RS = ResultScreensBuilder;
using US = UpgradeScreensBuilder;

// The shipped game scene with its first frame run: the stage panel is up.
class ScreenPilotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record is process-wide, so a fresh one is set before the scene opens; otherwise values
    // changed by an earlier test would still be there when the scene starts.
    UserLocalData::setInstance(UserLocalData());
    DataFolder::setPath(::testing::TempDir() + "brickwave_pilot_test");
    GameSceneBuilder::registerWith(world.engine());
    world.engine().openScene(GameSceneBuilder::kSceneName);
    world.step();
  }
  void TearDown() override { DataFolder::setPath(""); }

  GameMonitor& gm() { return *GameMonitor::in(world.scene()); }
  SceneObject& object(const char* name) { return *world.scene().find(name, true); }
  template <class T>
  T& screen(const char* name) {
    return *object(name).getComponent<T>();
  }
  // Gives an empty string when the pilot finds no screen, so one EXPECT_EQ covers both cases.
  [[nodiscard]] std::string top() {
    const SceneObject* o = pilot.topScreen(world.scene());
    return o ? o->name() : "";
  }
  void closeStagePanel() {
    gm().wiring().selectStage->hide();
    world.step(ScreenPilot::kSettleFrames);
  }
  // The pilot answers whatever is on top, frame by frame, as the bot lets it.
  void answerFor(int frames) {
    for (int i = 0; i < frames; ++i) {
      // A frame that releases a press does nothing else: a new answer, or the report that the
      // field is in play, waits for a frame where releasePress() returns false.
      if (!pilot.releasePress()) {
        if (SceneObject* s = pilot.topScreen(world.scene())) {
          pilot.answer(*s, attempts);
        } else {
          pilot.fieldInPlay();
        }
      }
      world.step();
    }
  }

  struct Dialog {
    const char* name;
    // Both take the fixture as an argument instead of capturing it, so a static function can build
    // the list.
    std::function<void(ScreenPilotTest&)> show, hide;
  };
  // Every dialog the pilot closes, shown and hidden the way the game does it.
  template <class T>
  static Dialog dialog(const char* name) {
    // The lambdas keep the pointer and not the text, so name must outlive the returned Dialog.
    return {name, [name](ScreenPilotTest& t) { t.screen<T>(name).show(); },
            [name](ScreenPilotTest& t) { t.screen<T>(name).hide(); }};
  }
  // The unlock panel is written out because its show() is called with 0, which dialog<T>() has no
  // way to pass.
  static std::vector<Dialog> dialogs() {
    return {dialog<RateUsDialogBehavior>(RS::kRateUsDialog),
            dialog<DialogOverdriveBehavior>(US::kDialogOverdrive),
            {US::kUnlockPanel,
             [](ScreenPilotTest& t) { t.screen<UnlockPanelBehavior>(US::kUnlockPanel).show(0); },
             [](ScreenPilotTest& t) { t.screen<UnlockPanelBehavior>(US::kUnlockPanel).hide(); }},
            dialog<UnlockedSkillPanelBehavior>(US::kUnlockedSkillPanel),
            dialog<UpgradeMenuBehavior>(US::kUpgradeMenu),
            dialog<ItemGridBehavior>(RS::kItemGrid)};
  }

  TestWorld world;
  ScreenPilot pilot{false};
  AttemptRecorder attempts{"", false};
};

TEST_F(ScreenPilotTest, FindsTheStagePanelAtTheStartAndNoScreenOnceItsHideStarts) {
  EXPECT_EQ(top(), StagePanelBuilder::kStagePanel);
  gm().wiring().selectStage->hide();
  // No frame has run since hide(), so starting to hide is enough to take the panel away from the
  // pilot.
  EXPECT_EQ(top(), "");
  world.step(ScreenPilot::kSettleFrames);
  EXPECT_EQ(top(), "");
}

TEST_F(ScreenPilotTest, PicksTheDialogOverTheDefeatScreenAndTheScreenOnceTheDialogHides) {
  closeStagePanel();
  gm().wiring().endGamePanel->show();
  world.step(2);
  ASSERT_EQ(top(), RS::kEndGamePanel);
  // The defeat screen stays up through the whole loop, so each dialog has to win over it.
  for (const Dialog& d : dialogs()) {
    SCOPED_TRACE(d.name);
    d.show(*this);
    EXPECT_EQ(top(), d.name);
    d.hide(*this);
    // Whether it fades out or is parked at once, the defeat screen takes the pointer again.
    EXPECT_EQ(top(), RS::kEndGamePanel);
    world.step(ScreenPilot::kSettleFrames);
  }
}

TEST_F(ScreenPilotTest, ClosesEachDialogWithItsOwnButton) {
  closeStagePanel();
  for (const Dialog& d : dialogs()) {
    SCOPED_TRACE(d.name);
    d.show(*this);
    ASSERT_EQ(top(), d.name);
    // The test never calls d.hide here. The pilot gets the settle time plus three frames to press
    // and release.
    answerFor(ScreenPilot::kSettleFrames + 3);
    EXPECT_EQ(top(), "");
    world.step(ScreenPilot::kSettleFrames);
  }
}

}  // namespace
