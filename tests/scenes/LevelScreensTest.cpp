/*
 * Plays the game scene's level screens in a TestWorld, mostly by clicking, and saves a picture at
 * each stage. SetUp registers the scene without opening it, so that a test can first change the
 * player's record, which the scene starts from. After open() the three tests follow separate
 * paths: picking a level and a challenge, winning a level, and losing one and then being asked for
 * a rating. Screens fade in and out over frames, so a step of kSettle frames usually stands
 * between an action and the check or click that relies on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "menus/ChallengeItemBehavior.h"
#include "menus/LevelItemBehavior.h"
#include "menus/SelectStagePanelBehavior.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/services/Services.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIToggle.h"
#include "play/control/GameMonitor.h"
#include "play/field/ObstacleBehavior.h"
#include "progress/EndGamePanelBehavior.h"
#include "progress/ImageVictoryBehavior.h"
#include "progress/ItemGridBehavior.h"
#include "progress/RewardPanelBehavior.h"
#include "progress/VictoryPanelBehavior.h"
#include "progress/WatchAdMenuBehavior.h"
#include "record/GameContent.h"
#include "record/RatingPromptSettings.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "tests/support/TestWorld.h"

namespace {

// The shipped game scene drawn offscreen at half the reference resolution, played through
// its level screens with the pointer; each screen is saved as a PNG for looking at.
class LevelScreensTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;
  static constexpr int kSettle = 40;  // frames for an animation to run out

  void SetUp() override {
    // The record is shared by the whole process, so each test starts from a fresh one instead of
    // what the test before it left.
    UserLocalData::setInstance(UserLocalData());
    DataFolder::setPath(::testing::TempDir() + "brickwave_level_screens");
    std::filesystem::create_directories(DataFolder::path());
    // A victory count kept from an earlier run would bring the rating prompt up at another victory
    // than the test expects. The folder must be set before this path is asked for.
    std::filesystem::remove(RatingPromptSettings::path());
    shots = ::testing::TempDir() + "brickwave_screens";
    std::filesystem::create_directories(shots);
    auto r = std::make_unique<OffscreenRenderer>(kWidth, kHeight);
    out = r.get();
    world.engine().setRenderer(std::move(r));
    world.engine().registerScene(GameSceneBuilder::kSceneName, [](Scene& s) {
      GameSceneBuilder::build(s, GameContent::shared());
    });
  }
  void TearDown() override { DataFolder::setPath(""); }
  // Opens the scene; false when the controller has no screens wired.
  [[nodiscard]] bool open() {
    world.engine().openScene(GameSceneBuilder::kSceneName);
    world.step(kSettle);
    return gm().wiring().selectStage && gm().wiring().victoryPanel && gm().wiring().endGamePanel &&
           gm().wiring().adMenu;
  }
  GameMonitor& gm() { return *GameMonitor::in(world.scene()); }
  void shot(const std::string& name) {
    // One more frame is run so that the picture shows the state after the latest click.
    world.step();
    out->saveScreenshot(shots + "/" + name + ".png");
  }
  SceneObject& named(const std::string& name) {
    SceneObject* o = world.scene().find(name, true);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  SceneObject& button(SceneObject& screen, const std::string& name) {
    // The path starts at the given screen because names repeat: the reward panel and the continue
    // offer both have a "NoThanks".
    SceneObject* o = screen.findChild("Panel/" + name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }

  TestWorld world;
  OffscreenRenderer* out = nullptr;
  std::string shots;
};

TEST_F(LevelScreensTest, TheStagePanelIsPlayedWithThePointer) {
  // Levels count from 0 in the record and from 1 on the tiles, so 1 here is the tile showing "2".
  // This also makes the click on the first tile below a real change, from 1 to 0.
  UserLocalData::getInstance().currentLevel = 1;
  UserLocalData::getInstance().hasUnlockedChallenge = true;
  ASSERT_TRUE(open());
  SelectStagePanelBehavior& panel = as<SelectStagePanelBehavior>(gm().wiring().selectStage);
  ASSERT_TRUE(panel.isShowing);
  EXPECT_EQ(gm().currentPlayingLevel(), 1);
  // The tiles show the level the play field's "L." label names: the first one is 1.
  EXPECT_EQ((*panel.listLevelItem)[0]->txtLevel->text, "1");
  EXPECT_EQ((*panel.listLevelItem)[1]->txtLevel->text, "2");
  shot("stage-panel");
  world.click((*panel.listLevelItem)[0]->sceneObject());
  EXPECT_EQ(gm().currentPlayingLevel(), 0);
  EXPECT_TRUE((*panel.listLevelItem)[0]->selection->activeSelf());
  world.step();
  // The challenge item is found through its container, as the panel is asked for no list of them.
  auto* challenge = panel.challengeItemContainer->getComponentInChildren<ChallengeItemBehavior>();
  ASSERT_NE(challenge, nullptr);
  world.click(challenge->sceneObject());
  EXPECT_TRUE(challenge->toggle->isOn());
  EXPECT_EQ(gm().bonusGold(), challenge->bonusValue);
  shot("stage-panel-challenge");
  world.click(panel.btnStart->sceneObject());
  EXPECT_FALSE(panel.isShowing);
}

TEST_F(LevelScreensTest, VictoryScreensAreDrawnAndLeadOn) {
  UserLocalData::getInstance().currentLevel = 1;
  ASSERT_TRUE(open());
  gm().wiring().selectStage->hide();
  world.step(kSettle);
  gm().playState().releaseBalls();
  world.step(60);  // the grid is built
  // A copy, because hits take blocks off the controller's own list while the loop runs. A block
  // may also be gone before its turn, hence the test of each Ref.
  const std::vector<Ref<ObstacleBehavior>> blocks = gm().listObstacle();
  for (const Ref<ObstacleBehavior>& b : blocks) {
    if (b) b->hit(1e9);
  }
  world.step(10);
  ASSERT_TRUE(gm().wiring().imageVictory->isShowing);
  shot("victory-image");
  world.stepUntil([&] { return gm().wiring().victoryPanel->sceneObject().activeSelf(); }, 400);
  // Six frames catch the level-up banner while it is up; the longer wait after it lets the victory
  // panel come to rest for its own picture.
  world.step(6);
  shot("level-up-banner");
  world.step(kSettle);
  shot("victory-panel");
  ASSERT_TRUE(gm().rewardPanel()->isShowing);  // level 2 is now the furthest: even
  shot("reward-panel");
  // The reward panel has come up along with the victory panel, so it is dismissed before the
  // victory panel's buttons are used.
  world.click(button(gm().rewardPanel()->sceneObject(), "NoThanks"));
  world.step(kSettle);
  world.click(button(gm().wiring().victoryPanel->sceneObject(), "Items"));
  EXPECT_TRUE(named("ItemGrid").getComponent<ItemGridBehavior>()->isShowing);
  shot("item-grid");
  world.click(button(named("ItemGrid"), "Close"));
  // The count of games played must end at 1: a second tap on the fading panel may not start
  // another level.
  world.click(button(gm().wiring().victoryPanel->sceneObject(), "Next"));
  world.click(button(gm().wiring().victoryPanel->sceneObject(),
                     "Next"));  // a second tap while it fades out
  EXPECT_EQ(gm().playNum(), 1);
  EXPECT_TRUE(gm().isPlaying());
}

TEST_F(LevelScreensTest, DefeatScreensAreDrawnAndLeadOn) {
  ASSERT_TRUE(open());
  (void)gm().resultScreenClosed();  // the continue offer may come
  gm().wiring().selectStage->hide();
  world.step(kSettle);
  gm().playState().releaseBalls();
  // The offer is called up directly instead of by losing the balls, so the test doesn't depend on
  // how they fly. Declining it must lead to the defeat panel.
  gm().showWatchAdMenu();
  world.step(kSettle);
  ASSERT_TRUE(gm().wiring().adMenu->isShowing);
  shot("continue-offer");
  world.click(button(gm().wiring().adMenu->sceneObject(), "NoThanks"));
  world.step(kSettle);
  ASSERT_TRUE(gm().wiring().endGamePanel->isShowing);
  shot("defeat-panel");
  world.click(button(gm().wiring().endGamePanel->sceneObject(), "Retry"));
  EXPECT_FALSE(gm().wiring().endGamePanel->isShowing);
  EXPECT_TRUE(gm().isPlaying());
  // The second defeat goes straight to endGame(), without the offer, and checks that the rating
  // prompt stays away.
  gm().playState().releaseBalls();
  gm().endGame();
  world.step(kSettle);
  EXPECT_FALSE(named("RateUsDialog").activeSelf()) << "a defeat never asks";
  world.click(button(gm().wiring().endGamePanel->sceneObject(), "Retry"));
  // The third victory asks; rating now thanks the player.
  RatingPromptSettings two;
  // Two victories are put in the settings file, so the single victoryGame() below counts as the
  // third. The file must be saved before that call.
  two.victories = 2;
  two.save();
  gm().victoryGame();
  world.step(kSettle);
  shot("rate-prompt");
  ASSERT_TRUE(named("RateUsDialog").activeSelf());
  world.click(button(named("RateUsDialog"), "RateNow"));
  EXPECT_EQ(named("RateUsDialog").findChild("Panel/Title")->getComponent<UILabel>()->text,
            "THANK YOU!");
  shot("rate-thanks");
  world.click(button(named("RateUsDialog"), "ThanksOK"));
  world.step(kSettle);
  EXPECT_FALSE(named("RateUsDialog").activeSelf());
  // Having rated, the player must not be asked again, and that is kept in the record.
  EXPECT_FALSE(UserLocalData::getInstance().willAskForRate);
}

}  // namespace
