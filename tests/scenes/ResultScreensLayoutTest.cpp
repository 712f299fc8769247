/*
 * Lays out game screens at two pixel sizes and fails when LayoutCheck finds a fault in one, after
 * a first test has proved the checker on planted faults. The fixture fills in the player's data,
 * sets the data folder, hands the engine an offscreen renderer and opens the game scene, in that
 * order, before a test body runs. A test then opens a screen, steps the world until its animation
 * is over, and passes it to expectTidy, which checks it and saves a picture. UserLocalData,
 * DataFolder and Services are reached through static calls, so what one test leaves in them is
 * there for the next unless it is set again or reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/services/ReplayShelf.h"
#include "platform/services/Services.h"
#include "platform/services/StandInAdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"
#include "play/control/ScreenBehavior.h"
#include "play/control/StageSelectScreen.h"
#include "play/field/GameUtils.h"
#include "progress/LevelUpItem.h"
#include "progress/ResultScreenBehavior.h"
#include "progress/ScrollListBehavior.h"
#include "record/GameContent.h"
#include "record/RatingPromptSettings.h"
#include "record/SkillType.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/ResultScreensBuilder.h"
#include "scenes/UpgradeScreensBuilder.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/TestWorld.h"

namespace {

// Each line goes on a row of its own, indented by two spaces, under the failure text; an empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

// The checker itself, on a planted screen: two buttons on top of each other, a label too long
// for its box and a label under a button are each one fault; a tidy screen has none.
TEST(LayoutCheckTest, FindsOverlappingButtonsCutTextAndCoveredLabels) {
  TestWorld world;
  Scene& scene = world.scene();
  SceneObject& canvas = scene.createObject("Canvas");
  canvas.addComponent<Canvas>();
  auto rect = [&](const std::string& name, SceneObject& parent, Vec2 pos,
                  Vec2 size) -> SceneObject& {
    SceneObject& o = scene.createObject(name, &parent);
    RectTransform& r = o.addComponent<RectTransform>();
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
  };
  // The text may shrink from 40 down to 30 and no further, so a text that still does not fit at 30
  // is what the checker has to report as cut.
  auto label = [&](const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size,
                   std::string text) -> UILabel& {
    UILabel& l = rect(name, parent, pos, size).addComponent<UILabel>();
    l.text = std::move(text);
    l.fontSize = 40;
    l.overflow = UILabel::Overflow::Shrink;
    l.minFontSize = 30;
    return l;
  };
  // The button carries a caption of its own inside it. Since the tidy screen must come out without
  // faults, this also shows that a caption is not taken for a label covered by its button.
  auto button = [&](const std::string& name, SceneObject& parent, Vec2 pos) -> SceneObject& {
    SceneObject& o = rect(name, parent, pos, {200, 80});
    o.addComponent<UIImage>();
    o.addComponent<UIButton>();
    label("Caption", o, {0, 0}, {180, 60}, "OK");
    return o;
  };
  // The buttons are 200 wide with their centres 400 apart, which leaves a gap of 200 between them.
  SceneObject& tidy = rect("Tidy", canvas, {0, 0}, {1000, 1000});
  button("A", tidy, {-200, 0});
  button("B", tidy, {200, 0});
  label("Title", tidy, {0, 300}, {600, 80}, "TITLE");
  // The broken screen lies in the same place as the tidy one, and its B even overlaps the tidy B
  // by 50. The tidy screen must still pass, so the checker may only compare objects below the
  // screen it is given.
  SceneObject& broken = rect("Broken", canvas, {0, 0}, {1000, 1000});
  button("A", broken, {0, 0});
  // Only 50 to the side of A, so the two 200 wide buttons share a strip of 150.
  button("B", broken, {50, 0});
  label("Long", broken, {0, -300}, {200, 60}, "a label far too long for its small box");
  label("Under", broken, {0, 300}, {600, 80}, "TITLE");
  // Created after the label it is to cover. It stands 300 above A and B, well clear of their 80 of
  // height, so it adds no second overlap between buttons.
  button("Over", broken, {0, 300});
  world.step();
  const LayoutCheck::Options at540{{540, 960}};
  EXPECT_TRUE(LayoutCheck::faults(tidy, at540).empty()) << joined(LayoutCheck::faults(tidy, at540));
  const std::vector<std::string> faults = LayoutCheck::faults(broken, at540);
  // Exactly three, since an extra fault would be a false alarm. The checks below go by index, so
  // they also fix the order: overlapping buttons, then cut text, then covered labels.
  ASSERT_EQ(faults.size(), 3u) << joined(faults);
  EXPECT_NE(faults[0].find("overlaps the button"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("cut by its box"), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find("Under"), std::string::npos) << faults[2];
}

// The shipped game scene at a phone size, drawn offscreen, with every skill unlocked and the
// piggy bank and wheel buttons shown: the result and shop screens checked with LayoutCheck and
// saved as PNGs (BRICKWAVE_SHOTS keeps them past the test).
class ResultScreensLayoutTest : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  // Frames given to a screen to finish showing or hiding before it is measured.
  static constexpr int kSettle = 40;

  void SetUp() override {
    UserLocalData fresh;
    for (SkillLevelData& s : fresh.listSkillData) s.isUnlocked = true;
    fresh.getSkillData(SkillType::BallNum)->skillLevel = 3;
    fresh.getSkillData(SkillType::MoneyDropValue)->skillLevel = 10;
    fresh.gold = 180;
    fresh.diamond = 3;
    fresh.currentLevel = 3;
    fresh.hasUnlockedPiggyBank = true;
    fresh.hasUnlockedWheel = true;
    // The data has to be in place before the scene opens below, so that the scene starts from
    // these levels and unlocks and not from what an earlier test left.
    UserLocalData::setInstance(std::move(fresh));
    DataFolder::setPath(::testing::TempDir() + "brickwave_result_layout");
    std::filesystem::create_directories(DataFolder::path());
    // The temporary folder outlives a run, so a save left there is deleted before the scene opens.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(GameUtils::savePath());
    std::filesystem::remove(RatingPromptSettings::path());  // no rating prompt over the screens
    const auto [w, h] = GetParam();
    size = {static_cast<float>(w), static_cast<float>(h)};
    auto r = std::make_unique<OffscreenRenderer>(w, h);
    // The engine takes ownership of the renderer in the next line; out only borrows it, for the
    // screenshots.
    out = r.get();
    world.engine().setRenderer(std::move(r));
    world.engine().registerScene(GameSceneBuilder::kSceneName, [](Scene& s) {
      GameSceneBuilder::build(s, GameContent::shared());
    });
    world.engine().openScene(GameSceneBuilder::kSceneName);
    world.step();
    // The tests start from the bare field, with the stage panel put away; the one that checks the
    // panel shows it again.
    gm().wiring().selectStage->hide();
    world.step(kSettle);
  }
  void TearDown() override { DataFolder::setPath(""); }
  GameMonitor& gm() { return *GameMonitor::in(world.scene()); }
  // Throws on a missing name, so a renamed object fails the test with its name in the message
  // instead of a null dereference.
  SceneObject& named(const std::string& name) {
    SceneObject* o = world.scene().find(name, true);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  // Faults are only expected against, not asserted, so the picture is saved for a faulty screen
  // too. An empty BRICKWAVE_SHOTS counts as unset. The shot "victory" at 540 by 960 becomes
  // victory_540x960.png. Each call moves the game on by one frame.
  void expectTidy(const SceneObject& screen, const std::string& shotName) {
    const std::vector<std::string> faults = LayoutCheck::faults(screen, {size});
    EXPECT_TRUE(faults.empty()) << shotName << ":" << joined(faults);
    const char* keep = std::getenv("BRICKWAVE_SHOTS");
    const std::string dir = keep && *keep ? keep : ::testing::TempDir() + "brickwave_screens";
    std::filesystem::create_directories(dir);
    world.step();
    out->saveScreenshot(dir + "/" + shotName + "_" + std::to_string(GetParam().first) + "x" +
                        std::to_string(GetParam().second) + ".png");
  }
  void showResult(const Ref<ScreenBehavior>& screen) {
    (void)gm().startTask(screen->showTask());
    world.step(kSettle);
  }
  // Three presses have to be enough to reach the last row. The assert leaves only this helper when
  // the list has no down button; the calling test goes on.
  void scrollToEnd(const ResultScreenBehavior& screen) {
    ScrollListBehavior& list = *screen.rowList;
    ASSERT_TRUE(list.btnDown);
    for (int i = 0; i < 3; ++i) world.click(list.btnDown->sceneObject());
    EXPECT_TRUE(list.isShown(screen.listLevelUpItem.back()->sceneObject()));
  }

  TestWorld world;
  OffscreenRenderer* out = nullptr;
  Vec2 size;
};

TEST_P(ResultScreensLayoutTest, TheVictoryScreenFitsWithEverySkillAndScrollsToTheLastRow) {
  showResult(gm().wiring().victoryPanel);
  // Only the victory screen is to be measured and drawn, so the reward panel is sent away and
  // given time to go.
  gm().rewardPanel()->hide();
  world.step(kSettle);
  const auto& victory = as<ResultScreenBehavior>(gm().wiring().victoryPanel);
  // With every skill unlocked in SetUp the list is at its longest; the number here has to follow
  // when the rows change.
  ASSERT_EQ(victory.rowList->rowCount(), 13);
  expectTidy(victory.sceneObject(), "victory");
  scrollToEnd(victory);
  expectTidy(victory.sceneObject(), "victory-scrolled");
}

TEST_P(ResultScreensLayoutTest, TheDefeatScreenFitsWithEverySkillAndScrollsToTheLastRow) {
  showResult(gm().wiring().endGamePanel);
  const auto& defeat = as<ResultScreenBehavior>(gm().wiring().endGamePanel);
  expectTidy(defeat.sceneObject(), "defeat");
  scrollToEnd(defeat);
  expectTidy(defeat.sceneObject(), "defeat-scrolled");
}

// A shelf whose last replay comes when the test says.
class ShelfOfOne final : public ReplayShelf {
 public:
  [[nodiscard]] bool hasLast() const override { return there; }
  Outcome watchLast() override {
    ++watched;
    return {true, "watching"};
  }
  Outcome keepLast() override {
    ++kept;
    return {true, "kept"};
  }
  // No file is offered even once there is true; the test needs only the buttons and the two
  // counters.
  [[nodiscard]] std::optional<File> lastFile() const override { return std::nullopt; }
  void flush() override {}

  bool there = false;
  int watched = 0;
  int kept = 0;
};

// The replay of the attempt just played may be written after the screen began to show: its
// buttons wait for it, then watch it and keep it, keeping once a showing.
TEST_P(ResultScreensLayoutTest, TheReplayButtonsWaitForTheReplayThenWatchAndKeepIt) {
  // Services takes ownership of the shelf, and the reference stays behind to flip there and read
  // the counters. It must not be used after the reset at the end.
  auto owned = std::make_unique<ShelfOfOne>();
  ShelfOfOne& shelf = *owned;
  Services::setReplays(std::move(owned));
  showResult(gm().wiring().endGamePanel);
  const auto& defeat = as<ResultScreenBehavior>(gm().wiring().endGamePanel);
  UIButton& watch = *defeat.btnWatchReplay;
  UIButton& keep = *defeat.btnKeepReplay;
  EXPECT_FALSE(watch.isInteractable());
  world.click(watch.sceneObject());
  EXPECT_EQ(shelf.watched, 0);
  // One frame after the replay turns up, both buttons must have noticed it, without the screen
  // being shown again.
  shelf.there = true;
  world.step();
  EXPECT_TRUE(watch.isInteractable());
  EXPECT_TRUE(keep.isInteractable());
  expectTidy(defeat.sceneObject(), "defeat-replay");
  // The second press finds the button already switched off, so kept stays at 1. Watching is still
  // possible after keeping.
  world.click(keep.sceneObject());
  world.click(keep.sceneObject());
  EXPECT_EQ(shelf.kept, 1);
  EXPECT_FALSE(keep.isInteractable());
  world.click(watch.sceneObject());
  EXPECT_EQ(shelf.watched, 1);
  EXPECT_EQ(watch.sceneObject().name(), ResultScreensBuilder::kWatchReplay);
  Services::reset();
}

// Notifications mostly come with a level's end: two at once over the victory screen stand one
// under the other, inside the screen, in readable text, on a canvas drawn after the screen's.
TEST_P(ResultScreensLayoutTest, TwoNotificationsOverTheVictoryScreenAreSeenAndApart) {
  showResult(gm().wiring().victoryPanel);
  gm().showNotification("New Skill Unlocked!!!");
  gm().showNotification("+1 diamond for a first win");
  world.step(kSettle);
  SceneObject& notes = *gm().wiring().notificationContainer;
  expectTidy(notes, "notifications");
  const auto lines = notes.getComponentsInChildren<UILabel>();
  ASSERT_EQ(lines.size(), 2u);
  // The labels are taken in child order, so the notification shown first is expected on top. The
  // comparison below allows half a pixel for rounding.
  const RectTransform& first = *lines[0]->sceneObject().getComponent<RectTransform>();
  const RectTransform& second = *lines[1]->sceneObject().getComponent<RectTransform>();
  // Screen y grows upwards: the second line's top stays at or below the first line's bottom.
  EXPECT_LE(second.screenMax().y, first.screenMin().y + 0.5f)
      << "the second line overlaps the first";
  EXPECT_LT(first.screenMax().y, size.y);
  const Canvas* noteCanvas = first.canvas();
  const Canvas* screenCanvas =
      gm().wiring().victoryPanel->sceneObject().getComponent<RectTransform>()->canvas();
  ASSERT_TRUE(noteCanvas && screenCanvas);
  EXPECT_GT(noteCanvas->sortingOrder(), screenCanvas->sortingOrder());
}

// The play field's own buttons and numbers, and the stage panel over them.
TEST_P(ResultScreensLayoutTest, TheHudAndTheStagePanelFit) {
  expectTidy(named("GameCanvas"), "hud");
  gm().wiring().selectStage->show();
  world.step(kSettle);
  expectTidy(gm().wiring().selectStage->sceneObject(), "stage-panel");
}

TEST_P(ResultScreensLayoutTest, TheSkillPanelAndTheUpgradeMenuFit) {
  named(UpgradeScreensBuilder::kUnlockedSkillPanel).getComponent<ScreenBehavior>()->show();
  world.step(kSettle);
  expectTidy(named(UpgradeScreensBuilder::kUnlockedSkillPanel), "skill-panel");
  // The hide gets no frames of its own: the wait after the upgrade menu's show covers both
  // animations.
  named(UpgradeScreensBuilder::kUnlockedSkillPanel).getComponent<ScreenBehavior>()->hide();
  gm().wiring().upgradeMenu->show();
  world.step(kSettle);
  expectTidy(named(UpgradeScreensBuilder::kUpgradeMenu), "upgrade-menu");
}

TEST_P(ResultScreensLayoutTest,
       TheItemGridShowsIconsAndCountsAndAClosingScreenDrawsUnderTheStages) {
  // Set before the grid opens, since its count label is expected to read "You have 3".
  UserLocalData::getInstance().tripleBallsItemNum = 3;
  showResult(gm().wiring().endGamePanel);
  as<ResultScreenBehavior>(gm().wiring().endGamePanel).showItemGrid();
  world.step(kSettle);
  EXPECT_EQ(
      named("ItemGrid").findChild("Panel/Cells/TRIPLE BALL/Count")->getComponent<UILabel>()->text,
      "You have 3");
  expectTidy(named("ItemGrid"), "item-grid");
  // Stages: the stage panel opens while the defeat screen still fades out, on top of it.
  named("ItemGrid").getComponent<ScreenBehavior>()->hide();
  world.step();
  const RectTransform& stages = *gm().wiring()
                                     .endGamePanel->sceneObject()
                                     .findChild("Panel/Stages")
                                     ->getComponent<RectTransform>();
  // The press is sent by hand at the button's middle, with only a few frames after it. Waiting
  // kSettle frames here would let the defeat screen finish fading, and there would be no two
  // screens left to compare; the assert below guards that.
  const Vec2 c = (stages.screenMin() + stages.screenMax()) * 0.5f;
  world.pointerDown(c.x, c.y);
  world.step();
  world.pointerUp(c.x, c.y);
  world.step(3);
  ASSERT_TRUE(gm().wiring().endGamePanel->sceneObject().activeSelf()) << "still fading out";
  EXPECT_GT(named("StageCanvas").getComponent<Canvas>()->drawOrder(),
            named("ResultCanvas").getComponent<Canvas>()->drawOrder());
}

TEST_P(ResultScreensLayoutTest, ARowOpenedByAPurchaseIsBoughtWithTheNextPress) {
  UserLocalData& data = UserLocalData::getInstance();
  // Every skill but CloneNum is open, and BallNum goes back from 3 to 2, so one purchase brings it
  // to the level that unlocks the clone row. The gold is plentiful, to keep prices out of the
  // test. All this is set before the screen shows.
  for (SkillLevelData& s : data.listSkillData) s.isUnlocked = s.skillType != SkillType::CloneNum;
  data.getSkillData(SkillType::BallNum)->skillLevel = 2;
  data.gold = 50000;
  showResult(gm().wiring().victoryPanel);
  gm().rewardPanel()->hide();
  world.step(kSettle);
  const auto& victory = as<ResultScreenBehavior>(gm().wiring().victoryPanel);
  // Presses the buy button of the skill's row. A skill without a row gets no click, which shows up
  // in the level checks that follow.
  auto press = [&](SkillType skill) {
    for (const Ref<LevelUpItem>& row : victory.listLevelUpItem) {
      if (row->skillType != skill) continue;
      world.click(row->btnBuy->sceneObject());
    }
  };
  press(SkillType::BallNum);  // level 3 opens the clone row
  ASSERT_EQ(data.getSkillLevel(SkillType::BallNum), 3);
  ASSERT_TRUE(data.getSkillData(SkillType::CloneNum)->isUnlocked);
  // No settling frames come between the two purchases: the freshly opened row has to take the very
  // next press.
  press(SkillType::CloneNum);
  EXPECT_EQ(data.getSkillLevel(SkillType::CloneNum), 1);
}

TEST_P(ResultScreensLayoutTest, TheContinueOfferAndTheRatingPromptFitAndExplainThemselves) {
  // With no video to be had, pressing Watch must leave the offer open with a notice explaining
  // why.
  Services::setAds(std::make_unique<StandInAdService>(StandInAdService::parseMode("unavailable")));
  (void)gm().resultScreenClosed();  // the continue offer may come
  gm().playState().releaseBalls();
  gm().showWatchAdMenu();
  world.step(kSettle);
  world.click(*gm().wiring().adMenu->sceneObject().findChild("Panel/Watch"));
  const SceneObject& panel = *gm().wiring().adMenu->sceneObject().findChild("Panel");
  EXPECT_EQ(panel.findChild("Notice")->getComponent<UILabel>()->text,
            "No video available right now");
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // changing seconds out.
  EXPECT_EQ(panel.findChild("Countdown")->getComponent<UILabel>()->text.rfind("Closes in ", 0), 0u);
  expectTidy(gm().wiring().adMenu->sceneObject(), "continue-offer");
  Services::reset();
  world.click(*gm().wiring().adMenu->sceneObject().findChild("Panel/NoThanks"));
  world.step(kSettle);
  SceneObject& rate = named("RateUsDialog");
  rate.getComponent<ScreenBehavior>()->show();
  world.step(kSettle);
  expectTidy(rate, "rate-prompt");
  // The dialog stays up after the answer with its thanks, which is a second layout to check.
  world.click(*rate.findChild("Panel/RateNow"));
  world.step(kSettle);
  expectTidy(rate, "rate-thanks");
}

// Both sizes have the same 9 to 16 shape, so they differ in scale and not in proportion.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, ResultScreensLayoutTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}),
                         [](const auto& p) {
                           // Gives test names ending in 540x960 or 720x1280; GoogleTest accepts
                           // only letters, digits and underscores here.
                           return std::to_string(p.param.first) + "x" +
                                  std::to_string(p.param.second);
                         });

}  // namespace
