/*
 * Drives the stage panel against a small set of level configs and checks its level items, stage
 * arrows and challenge toggles. A choice in the panel shows up in two places: as a "StartLevel"
 * message, which a logging component collects, and as state on the controller, such as the level
 * being played, the multipliers and the bonus gold. Tests clear the log before an action when they
 * want to see only the starts it caused. Level numbers run on across stages, while item indexes
 * start again at 0 in each stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bus/SceneObjectExtension.h"
#include "menus/ChallengeItemBehavior.h"
#include "menus/LevelItemBehavior.h"
#include "menus/SelectStagePanelBehavior.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIToggle.h"
#include "play/control/GameMonitor.h"
#include "play/control/Topics.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/StageConfigBehavior.h"
#include "record/UserLocalData.h"
#include "tests/support/TestWorld.h"

namespace {

using Type = LevelConfigBehavior::ChallengeType;
using Challenge = LevelConfigBehavior::Challenge;

// Records every "StartLevel" the bus delivers.
class StartLevelLog : public Component {
 public:
  // The handler's parameters give the shape of the message: the level, then the keep flag that
  // separates a restart from a fresh choice in the tests below.
  void awake() override {
    (void)Relay::SceneObjectExtension::Subscribe(
        *this, Topics::kStartLevel,
        [this](int level, bool keep) { starts.emplace_back(level, keep); });
  }
  std::vector<std::pair<int, bool>> starts;
};

// A controller with two stages of levels (0 to 2, then 3 and 4) and no level images, and a
// stage panel whose item templates carry the real item components.
class StagePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserLocalData::setInstance(UserLocalData());
    // Level 1 is the furthest the player has reached, so levels 0 and 1 are open and level 2 is
    // locked.
    player().currentLevel = 1;
    gm = scene().createObject(std::string(GameMonitor::kObjectName)).addComponent<GameMonitor>();
    SceneObject& levels = scene().createObject("LevelConfigs");
    gm->wiring().levelConfigContainer = levels;
    // Only the middle level, number 1, has challenges; the tests rely on levels without them
    // giving an empty list.
    stageA = addStage(levels, "StageA", {{}, challenges, {}});
    stageB = addStage(levels, "StageB", {{}, {}});
    log = scene().createObject("Log").addComponent<StartLevelLog>();
    buildPanel();
    world.step();
    // Drops any start published while the scene was coming up, so tests see only their own.
    log->starts.clear();
  }

  // The levels are created before the stage component is added, so they are already its children
  // when it wakes. Creation order sets the numbering: StageA gets 0 to 2 and StageB goes on with 3
  // and 4.
  StageConfigBehavior* addStage(SceneObject& parent, const std::string& name,
                                const std::vector<std::vector<Challenge>>& levelChallenges) {
    SceneObject& stage = scene().createObject(name, &parent);
    for (const std::vector<Challenge>& c : levelChallenges) {
      scene().createObject("Level", &stage).addComponent<LevelConfigBehavior>().listChallenge = c;
    }
    return &stage.addComponent<StageConfigBehavior>();
  }

  SceneObject& uiObject(const std::string& name, SceneObject* parent) {
    SceneObject& o = scene().createObject(name, parent);
    o.addComponent<RectTransform>();
    return o;
  }

  void buildPanel() {
    SceneObject& canvas = scene().createObject("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& root = uiObject("SelectStagePanel", &canvas);
    panel = root.addComponent<SelectStagePanelBehavior>();
    panel->levelItemContainer = uiObject("LevelItems", &root);
    panel->challengeItemContainer = uiObject("ChallengeItems", &root);
    panel->challengePanel = uiObject("ChallengePanel", &root);
    panel->txtStageNum = uiObject("StageNum", &root).addComponent<UILabel>();
    panel->levelItemTemplate = Template("LevelItem", [](SceneObject& o) {
      o.addComponent<RectTransform>();
      LevelItemBehavior& item = o.addComponent<LevelItemBehavior>();
      SceneObject& sel = o.scene().createObject("Selection", &o);
      sel.addComponent<RectTransform>();
      // Starts inactive, so a visible highlight in a test means the panel switched it on.
      sel.setActive(false);
      item.selection = sel;
      SceneObject& text = o.scene().createObject("Label", &o);
      text.addComponent<RectTransform>();
      item.txtLevel = text.addComponent<UILabel>();
    });
    panel->challengeItemTemplate = Template("ChallengeItem", [](SceneObject& o) {
      o.addComponent<RectTransform>();
      ChallengeItemBehavior& item = o.addComponent<ChallengeItemBehavior>();
      item.toggle = o.addComponent<UIToggle>();
      SceneObject& text = o.scene().createObject("Label", &o);
      text.addComponent<RectTransform>();
      item.label = text.addComponent<UILabel>();
      // The listener holds a Ref and tests it before the call, because items are replaced when
      // another level is selected and the toggle's event must not reach one that is gone.
      const Ref<ChallengeItemBehavior> ref = item;
      item.toggle->onValueChanged.addListener([ref](bool) {
        if (ref) ref->onValueChange();
      });
    });
  }

  // The live challenge items, in order (replaced ones are on their way out this frame).
  std::vector<ChallengeItemBehavior*> challengeItems() const {
    std::vector<ChallengeItemBehavior*> out;
    for (Transform* t : panel->challengeItemContainer->transform().children()) {
      if (!t->sceneObject().isDestroyed()) {
        out.push_back(t->sceneObject().getComponent<ChallengeItemBehavior>());
      }
    }
    return out;
  }
  // Here k is the place within the shown stage, not the level number: with StageB shown, item(0)
  // is level 3.
  LevelItemBehavior& item(int k) const { return *(*panel->listLevelItem)[k]; }
  static UserLocalData& player() { return UserLocalData::getInstance(); }
  Scene& scene() { return world.scene(); }

  const std::vector<Challenge> challenges = {
      {Type::BlockHPMultiplier, 2, BonusItem::Gold, 10},
      {Type::BlockHPMultiplier, 3, BonusItem::Gold, 20},
      {Type::BlockMoveSpeedMultiplier, 1.5f, BonusItem::Gold, 5}};
  // Declared before the Refs, so it is destroyed after them.
  TestWorld world;
  Ref<GameMonitor> gm;
  Ref<StageConfigBehavior> stageA, stageB;
  Ref<StartLevelLog> log;
  Ref<SelectStagePanelBehavior> panel;
};

TEST_F(StagePanelTest, ShowingAStageSelectsAndStartsTheLevelAndHidesLockedOnes) {
  panel->showWithStageSelected(*stageA, 1);
  EXPECT_TRUE(panel->isShowing);
  EXPECT_EQ(panel->txtStageNum->text, "Stage 1");
  // Showing the panel is itself a choice: the level starts without any click, and just once.
  EXPECT_EQ(log->starts, (std::vector<std::pair<int, bool>>{{1, false}}));
  EXPECT_EQ(gm->currentPlayingLevel(), 1);
  ASSERT_EQ(panel->listLevelItem->size(), 3u);
  EXPECT_EQ(panel->index, 1);
  const std::vector<bool> activeWant = {true, true, false};  // level 2 is beyond the reach
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(item(k).level, k);
    EXPECT_EQ(item(k).txtLevel->text, std::to_string(k + 1)) << "players count from 1";
    EXPECT_EQ(item(k).sceneObject().activeSelf(), activeWant[k]) << "item " << k;
    EXPECT_EQ(item(k).selection->activeSelf(), k == 1) << "item " << k;
  }
  ASSERT_EQ(challengeItems().size(), 3u);
  EXPECT_EQ(challengeItems()[0]->label->text, "Blocks HP x2");
  EXPECT_EQ(challengeItems()[2]->label->text, "Drop Speed x1.5");
  // Challenges are listed but stay out of sight until they are unlocked.
  EXPECT_FALSE(panel->challengeItemContainer->activeSelf());
  EXPECT_FALSE(panel->challengePanel->activeSelf());
  player().hasUnlockedChallenge = true;
  // The panel is shown again because the unlock flag was changed after the first showing.
  panel->showWithStageSelected(*stageA, 1);
  EXPECT_TRUE(panel->challengeItemContainer->activeSelf());
  EXPECT_TRUE(panel->challengePanel->activeSelf());
}

TEST_F(StagePanelTest, SelectingAnItemStartsItsLevelAndMovesTheHighlight) {
  panel->showWithStageSelected(*stageA, 1);
  log->starts.clear();
  item(0).onThisButtonClicked();
  EXPECT_EQ(log->starts, (std::vector<std::pair<int, bool>>{{0, false}}));
  EXPECT_EQ(gm->currentPlayingLevel(), 0);
  EXPECT_TRUE(item(0).selection->activeSelf());
  EXPECT_FALSE(item(1).selection->activeSelf());
  // Level 0 has no challenges, so the three items listed for level 1 must be gone at once, without
  // a frame in between.
  EXPECT_TRUE(challengeItems().empty());
  panel->hide();
  EXPECT_FALSE(panel->isShowing);
}

TEST_F(StagePanelTest, AStageWithoutTheLevelSelectsItsFirstOne) {
  // Reaching level 4 opens both levels of StageB. Level 1 asked for below belongs to StageA, so
  // the panel falls back to index 0, which is level 3.
  player().currentLevel = 4;
  panel->showWithStageSelected(*stageB, 1);
  EXPECT_EQ(panel->index, 0);
  EXPECT_EQ(log->starts.back(), std::make_pair(3, false));
  EXPECT_EQ(panel->txtStageNum->text, "Stage 2");
}

TEST_F(StagePanelTest, StageArrowsStopAtEitherEndAndSelectTheFirstLevel) {
  player().currentLevel = 4;
  panel->showWithStageSelected(*stageB, 4);
  log->starts.clear();
  // StageB is the last stage, so the panel stays on it but still selects its first level: the
  // level moves from 4 to 3 and a start is published.
  panel->showNextStage();
  EXPECT_EQ(panel->stageConfig.get(), stageB.get());
  EXPECT_EQ(log->starts, (std::vector<std::pair<int, bool>>{{3, false}}));
  panel->showPrevStage();
  EXPECT_EQ(panel->stageConfig.get(), stageA.get());
  EXPECT_EQ(log->starts.back(), std::make_pair(0, false));
  // StageA is the first stage, so a second step back leaves the panel there.
  panel->showPrevStage();
  EXPECT_EQ(panel->stageConfig.get(), stageA.get());
}

struct ToggleCase {
  const char* name;
  std::vector<std::pair<int, bool>> switches;  // challenge index, new state
  // One entry per switch: the values expected right after the switch with the same index.
  std::vector<int> hpAfter, speedAfter, goldAfter;
};

TEST_F(StagePanelTest, ChallengeTogglesChangeMultipliersAndBonusGoldAndRestartTheLevel) {
  // Multipliers combine by multiplying, gold by adding. In the second case x2 gives HP 2 and gold
  // 10, adding x3 gives 2 * 3 = 6 and 10 + 20 = 30, and switching x2 off leaves 6 / 2 = 3 and 30 -
  // 10 = 20. The 1.5 challenge leaves the speed at 1 yet still pays its 5 gold.
  const std::vector<ToggleCase> cases = {
      {"value 2 on and off", {{0, true}, {0, false}}, {2, 1}, {1, 1}, {10, 0}},
      {"values 2 and 3, then 2 off",
       {{0, true}, {1, true}, {0, false}},
       {2, 6, 3},
       {1, 1, 1},
       {10, 30, 20}},
      {"1.5 counts as 1", {{2, true}, {2, false}}, {1, 1}, {1, 1}, {5, 0}},
  };
  for (const ToggleCase& c : cases) {
    // Showing the stage again has to clear what the last case left on. The second case ends with
    // HP x3 and 20 gold, while the third expects HP 1 and starts from no gold.
    panel->showWithStageSelected(*stageA, 1);
    EXPECT_EQ(gm->bonusGold(), 0) << c.name;
    for (size_t i = 0; i < c.switches.size(); ++i) {
      log->starts.clear();
      // Goes through the listener set up in the template, the same way a player's switch reaches
      // the item.
      challengeItems()[c.switches[i].first]->toggle->setIsOn(c.switches[i].second);
      EXPECT_EQ(gm->BlockHPMultiplier(), c.hpAfter[i]) << c.name << " step " << i;
      EXPECT_EQ(gm->BlockMoveSpeedMultiplier(), c.speedAfter[i]) << c.name << " step " << i;
      EXPECT_EQ(gm->bonusGold(), c.goldAfter[i]) << c.name << " step " << i;
      // The flag is true here, unlike the false sent when a level is chosen, and each switch
      // restarts the level just once.
      EXPECT_EQ(log->starts, (std::vector<std::pair<int, bool>>{{1, true}}))
          << c.name << " step " << i;
    }
  }
}

TEST_F(StagePanelTest, ANewLevelsTogglesStartOffWithoutSwallowingTheFirstSwitch) {
  panel->showWithStageSelected(*stageA, 1);
  for (ChallengeItemBehavior* c : challengeItems()) {
    EXPECT_FALSE(c->toggle->isOn());
    // isInit must already be down once the panel is shown; the switch below then has to count at
    // the first try.
    EXPECT_FALSE(c->isInit);
  }
  challengeItems()[1]->toggle->setIsOn(true);
  // Only the second challenge is on, so the multiplier is its own value, 3, with no factor from
  // the first.
  EXPECT_EQ(gm->BlockHPMultiplier(), 3);
}

}  // namespace
