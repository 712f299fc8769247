/*
 * Checks how skill levels open further skills, how the banner and the upgrade panel react, and
 * which skill content is accepted. Rule tests hand observations straight to checkUnlockSkill and
 * read the record, the notification count and the save. Panel tests build a small scene and drive
 * it with calls, published messages and frames. Content tests load the shipped data, buy through
 * all of its normal levels, and feed edited copies to the parser, which has to answer with a
 * ContentError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bus/Publisher.h"
#include "platform/core/ContentFolder.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "play/control/Topics.h"
#include "progress/LevelUpItem.h"
#include "progress/UnlockPanelBehavior.h"
#include "progress/UnlockedSkillPanelBehavior.h"
#include "record/GameContent.h"
#include "record/RecordStore.h"
#include "record/SaveFile.h"
#include "record/SkillContent.h"
#include "tests/progress/SkillSceneFixture.h"

namespace {

using Condition = SkillUnlockConditionType;

class SkillsTest : public SkillSceneFixture {
 protected:
  // Reads the state back from disk, not from memory. The flush comes first because saves are
  // written in the background, and a save that cannot be loaded counts as not unlocked.
  static bool savedUnlocked(SkillType s) {
    RecordStore::flushSaves();
    const auto record = SaveFile::load(GameUtils::savePath());
    return record && record->getSkillData(s)->isUnlocked;
  }
};

TEST_F(SkillsTest, ARuleFiresWhenTheWatchedSkillReachesItsThresholdAndNotBefore) {
  SkillUnlockManager& m = makeManager({rule(SkillType::BallNum, 5, SkillType::CloneNum)});
  // The level is only passed in as an observation and never set in the record, so the evaluator
  // has to judge by the value it is given.
  for (int level = 1; level <= 4; ++level) {
    m.checkUnlockSkill(SkillType::BallNum, Condition::SkillLevel, level);
    EXPECT_FALSE(unlocked(SkillType::CloneNum)) << "level " << level;
  }
  EXPECT_EQ(notifications, 0);
  m.checkUnlockSkill(SkillType::BallNum, Condition::SkillLevel, 5);
  EXPECT_TRUE(unlocked(SkillType::CloneNum));
  EXPECT_EQ(notifications, 1);
  // The test never asks for a save, so the unlock itself has to trigger one.
  EXPECT_TRUE(savedUnlocked(SkillType::CloneNum));
}

TEST_F(SkillsTest, ARuleFiresAtMostOnce) {
  SkillUnlockManager& m = makeManager({rule(SkillType::BallNum, 2, SkillType::BallDamage)});
  // The first value, 3, already lies past the threshold of 2: a level that jumps over the
  // threshold still fires the rule, and the later values must not fire it again.
  for (int level : {3, 4, 9, 40})
    m.checkUnlockSkill(SkillType::BallNum, Condition::SkillLevel, level);
  EXPECT_EQ(notifications, 1);
  EXPECT_TRUE(unlocked(SkillType::BallDamage));
}

TEST_F(SkillsTest, TwoRulesOnOneObservationUnlockBothWithTwoNotifications) {
  SkillUnlockManager& m = makeManager({rule(SkillType::LeftGun, 2, SkillType::LeftGunDamage),
                                       rule(SkillType::LeftGun, 2, SkillType::LeftGunItemChance),
                                       rule(SkillType::LeftGun, 3, SkillType::MoneyDropValue)});
  // The value 2 meets the first two rules and misses the third, which needs 3. A match must not
  // end the search, or the second skill would stay locked.
  m.checkUnlockSkill(SkillType::LeftGun, Condition::SkillLevel, 2);
  EXPECT_TRUE(unlocked(SkillType::LeftGunDamage));
  EXPECT_TRUE(unlocked(SkillType::LeftGunItemChance));
  EXPECT_FALSE(unlocked(SkillType::MoneyDropValue));
  EXPECT_EQ(notifications, 2);
}

TEST_F(SkillsTest, ARuleForAnAlreadyUnlockedSkillStaysSilent) {
  // PadSize is open in a fresh record, so reaching the threshold changes nothing: no notification
  // is logged and no save is written.
  SkillUnlockManager& m = makeManager({rule(SkillType::BallNum, 1, SkillType::PadSize)});
  m.checkUnlockSkill(SkillType::BallNum, Condition::SkillLevel, 1);
  EXPECT_EQ(notifications, 0);
  EXPECT_FALSE(std::filesystem::exists(GameUtils::savePath()));
}

// One call to the evaluator, with a label that is printed when the case fails.
struct Observation {
  const char* what;
  SkillType skill;
  Condition condition;
  int value;
};

TEST_F(SkillsTest, ObservationsThatDoNotMatchARuleUnlockNothing) {
  // Each case differs from the rule below in one respect. The first two carry 10, well above the
  // threshold of 3, so only the skill or the kind of condition can hold them back; the last
  // carries 2 and misses by one.
  const Observation cases[] = {
      {"another skill", SkillType::PadSize, Condition::SkillLevel, 10},
      {"another kind of condition", SkillType::BallNum, Condition::GoldNum, 10},
      {"below the threshold", SkillType::BallNum, Condition::SkillLevel, 2},
  };
  SkillUnlockManager& m = makeManager({rule(SkillType::BallNum, 3, SkillType::CloneNum)});
  for (const Observation& o : cases) {
    m.checkUnlockSkill(o.skill, o.condition, o.value);
    EXPECT_FALSE(unlocked(SkillType::CloneNum)) << o.what;
  }
  EXPECT_EQ(notifications, 0);
}

TEST_F(SkillsTest, TheControllerForwardsToItsEvaluator) {
  // The returned evaluator can be dropped, since makeManager has already wired it into the
  // controller, which is how the next call reaches it.
  makeManager({rule(SkillType::MoneyMultiplier, 1, SkillType::BallCollectGold)});
  gm->checkUnlockSkill(SkillType::MoneyMultiplier, Condition::SkillLevel, 1);
  EXPECT_TRUE(unlocked(SkillType::BallCollectGold));
}

TEST_F(SkillsTest, AnEvaluatorMadeBeforeItsRulesFindsThemAtTheFirstCheck) {
  // The evaluator starts with no children and the rule is attached afterwards, so rules collected
  // only when the component is created would miss it.
  SkillUnlockManager& m = makeManager({});
  SkillUnlockData& d =
      scene().createObject("Rule", &m.sceneObject()).addComponent<SkillUnlockData>();
  // conditionType keeps its default, which must equal the SkillLevel passed below for the rule to
  // match.
  d.skillType = SkillType::BallNum;
  d.conditionValue = 1;
  d.skillToUnlock = SkillType::CloneNum;
  m.checkUnlockSkill(SkillType::BallNum, Condition::SkillLevel, 1);
  EXPECT_TRUE(unlocked(SkillType::CloneNum));
  EXPECT_EQ(m.listSkillUnlockConfig.size(), 1u);
}

class UnlockPanelTest : public SkillsTest {
 protected:
  // The picture and name lists run in parallel: feature 1 takes texture 12 and the name "Wheel of
  // Fortune".
  UnlockPanelBehavior& makeBanner() {
    SceneObject& o = scene().createObject("UnlockPanel");
    UnlockPanelBehavior& p = o.addComponent<UnlockPanelBehavior>();
    p.unlockedFeatures = scene().createObject("Picture", &o).addComponent<UIImage>();
    p.unlockedFeatureName = scene().createObject("Name", &o).addComponent<UILabel>();
    p.listUnlockedFeaturesSprite = {11, 12, 13};
    p.listUnlockedFeaturesName = {"Piggy Bank", "Wheel of Fortune", "Challenges"};
    addAnimator(p);
    return p;
  }
};

TEST_F(UnlockPanelTest, TheBannerStartsHiddenShowsAFeatureAndClosesAfterItsAnimation) {
  UnlockPanelBehavior& p = makeBanner();
  EXPECT_FALSE(p.sceneObject().activeSelf());
  p.show(1);
  EXPECT_TRUE(p.sceneObject().activeSelf());
  EXPECT_TRUE(p.isShowing);
  EXPECT_EQ(p.unlockedFeatures->texture, 12u);
  EXPECT_EQ(p.unlockedFeatureName->text, "Wheel of Fortune");
  world.step(30);
  p.hide();
  EXPECT_FALSE(p.isShowing);
  // hide() clears the flag at once but leaves the object active, because the closing animation
  // still has to play. Its doneHide event, reached while the frames below are stepped, switches
  // the object off.
  EXPECT_TRUE(p.sceneObject().activeSelf());
  world.step(30);
  EXPECT_FALSE(p.sceneObject().activeSelf());
}

TEST_F(UnlockPanelTest, AFeatureIndexOutsideTheListsShowsNothing) {
  UnlockPanelBehavior& p = makeBanner();
  // The lists hold three entries, so -1 and 3 are the nearest indexes outside the valid range of 0
  // to 2.
  for (int index : {-1, 3}) {
    p.show(index);
    EXPECT_FALSE(p.sceneObject().activeSelf()) << index;
    EXPECT_FALSE(p.isShowing);
  }
}

class UpgradePanelTest : public SkillsTest {
 protected:
  void SetUp() override {
    SkillsTest::SetUp();
    SceneObject& o = scene().createObject("UnlockedSkillPanel");
    gold = &scene().createObject("Gold", &o).addComponent<UILabel>();
    // The rows become children before the panel component is added, so it can find them without a
    // further call. BallNum is made first and therefore sits at index 0 of the panel's list.
    ball = makeRow(o, SkillType::BallNum);
    clone = makeRow(o, SkillType::CloneNum);
    panel = &o.addComponent<UnlockedSkillPanelBehavior>();
    panel->txtGoldNum = gold;
    addAnimator(*panel);
  }
  LevelUpItem* makeRow(SceneObject& parent, SkillType s) {
    SceneObject& o =
        scene().createObject(std::string(kSkillTypeNames[static_cast<int>(s)]), &parent);
    LevelUpItem& item = o.addComponent<LevelUpItem>();
    item.skillType = s;
    item.moneyCost = {100, 200, 300};
    item.cost = scene().createObject("Cost", &o).addComponent<UILabel>();
    item.level = scene().createObject("Level", &o).addComponent<UILabel>();
    return &item;
  }

  UnlockedSkillPanelBehavior* panel = nullptr;
  LevelUpItem* ball = nullptr;
  LevelUpItem* clone = nullptr;
  UILabel* gold = nullptr;
};

TEST_F(UpgradePanelTest, ThePanelGathersItsRowsAndStartsHidden) {
  ASSERT_EQ(panel->listLevelUpItem.size(), 2u);
  EXPECT_EQ(panel->listLevelUpItem[0].get(), ball);
  EXPECT_FALSE(panel->sceneObject().activeSelf());
}

TEST_F(UpgradePanelTest, ShowingSetsTheGoldAndARefreshRedrawsRowsAndGold) {
  player().gold = 1234.5;
  panel->show();
  EXPECT_TRUE(panel->isShowing);
  // Gold with a fraction is shown with two decimals, while a whole amount such as 900 gets none.
  // From the billions on, the number is shortened: 2,500,000,000 becomes "2.50 bi".
  EXPECT_EQ(gold->text, "GOLD: 1,234.50");
  player().gold = 2'500'000'000;
  Relay::Publisher::Publish(Topics::kRefreshVictoryScreen);
  EXPECT_EQ(gold->text, "GOLD: 2.50 bi");
  // All levels are 0, so the price factor is 1 and the list price appears unchanged. The other row
  // belongs to a skill that is still locked, so the refresh hides it.
  EXPECT_EQ(ball->cost->text, "100");
  EXPECT_EQ(ball->level->text, "lv.0");
  EXPECT_FALSE(clone->sceneObject().activeSelf());
}

TEST_F(UpgradePanelTest, AnUpgradeThatReachesAThresholdShowsTheNewRowAtOnce) {
  makeManager({rule(SkillType::BallNum, 1, SkillType::CloneNum)});
  panel->show();
  world.step();
  player().gold = 1000;
  // No frame follows, so payment, unlock and redraw all happen inside this call. The rule has to
  // be checked before the rows redraw, or the new row would still count as locked. The gold goes
  // from 1000 to 900, and the raised factor turns the other row's list price of 100 into 110.
  ball->upgrade();
  EXPECT_TRUE(unlocked(SkillType::CloneNum));
  EXPECT_TRUE(clone->sceneObject().activeSelf());
  EXPECT_EQ(clone->cost->text, "110");  // one level bought: F = 1.1
  EXPECT_EQ(gold->text, "GOLD: 900");
}

TEST_F(UpgradePanelTest, StartGameHidesThePanel) {
  panel->show();
  world.step(30);
  // The panel listens for this message itself and closes as hide() does: the flag drops at once,
  // the object goes after the animation.
  Relay::Publisher::Publish(Topics::kStartGame);
  EXPECT_FALSE(panel->isShowing);
  world.step(30);
  EXPECT_FALSE(panel->sceneObject().activeSelf());
}

// Every shipped row, rule and feature loads, and the rules open every locked skill.
class ShippedSkillContentTest : public SkillsTest {
 protected:
  static const SkillContent& content() { return SkillContent::shared(); }
};

TEST_F(ShippedSkillContentTest, EverySkillHasARowAndEveryRuleIsReachable) {
  const SkillContent& c = content();
  // An ASSERT, because the loop below looks up a row for each skill type and must not run on an
  // incomplete list.
  ASSERT_EQ(c.skills.size(), static_cast<size_t>(kSkillTypeCount));
  for (int i = 0; i < kSkillTypeCount; ++i) {
    const SkillRowContent& r = c.row(static_cast<SkillType>(i));
    EXPECT_EQ(r.skillType, static_cast<SkillType>(i));
    EXPECT_FALSE(r.moneyCost.empty()) << kSkillTypeNames[i];
    // Starts at the second price, as each is compared with the one before it. Equal neighbours are
    // allowed; a falling price is not.
    for (size_t l = 1; l < r.moneyCost.size(); ++l)
      EXPECT_GE(r.moneyCost[l], r.moneyCost[l - 1]) << kSkillTypeNames[i] << " level " << l;
  }
  for (const std::vector<int>* counter : {&c.enduranceCost, &c.energyCost, &c.speedCost})
    EXPECT_FALSE(counter->empty());
  EXPECT_EQ(c.features.size(), 3u);
  for (bool reachable : c.reachableSkills()) EXPECT_TRUE(reachable);
}

TEST_F(ShippedSkillContentTest, BuyingEveryNormalLevelUnlocksAllEightLockedSkills) {
  const SkillContent& c = content();
  makeManager(c.unlockRules);
  std::vector<LevelUpItem*> rows;
  SceneObject& panel = scene().createObject("Rows");
  for (const SkillRowContent& r : c.skills) {
    // These rows get no cost or level label, so buying has to work without them.
    LevelUpItem& item = scene().createObject("Row", &panel).addComponent<LevelUpItem>();
    item.skillType = r.skillType;
    item.moneyCost = r.moneyCost;
    rows.push_back(&item);
  }
  // A double this large does not change when an ordinary price is subtracted from it, so the gold
  // cannot run out in any order of purchases.
  player().gold = 1e300;
  // Buy normal levels in rounds until nothing more can be bought.
  for (bool bought = true; bought;) {
    // One round may not be enough: a row whose skill is locked buys nothing, and a row later in
    // the same round may be the one that opens it. Success is read from the level, and the loop
    // ends after a full round in which no level moved.
    bought = false;
    for (LevelUpItem* row : rows) {
      const int before = player().getSkillLevel(row->skillType);
      row->upgrade();
      bought = bought || player().getSkillLevel(row->skillType) != before;
    }
  }
  for (int i = 0; i < kSkillTypeCount; ++i)
    EXPECT_TRUE(unlocked(static_cast<SkillType>(i))) << kSkillTypeNames[i];
  // One notification for each skill that started locked; a higher count would mean that some skill
  // was announced twice.
  EXPECT_EQ(notifications, 8);
}

// One edit to the shipped document and the text that the resulting error has to contain. The edit
// is a plain function pointer, so its lambda cannot capture anything.
struct BrokenContent {
  const char* what;
  void (*edit)(nlohmann::json&);
  const char* field;  // expected in the message
};

// Each edit breaks one thing, so the message has a single culprit to name. Paths use dots and
// indexes counted from 0, so moneyCost[2] is the third price. The entry for a skill left locked
// runs past the field's closing quote into the sentence after it, so it also fixes that wording.
const BrokenContent kBroken[] = {
    {"a missing row", [](nlohmann::json& d) { d["skills"].erase("CloneNum"); }, "skills.CloneNum"},
    {"an unknown skill", [](nlohmann::json& d) { d["skills"]["Laser"] = d["skills"]["BallNum"]; },
     "skills.Laser"},
    {"a price of 0", [](nlohmann::json& d) { d["skills"]["PadSize"]["moneyCost"][2] = 0; },
     "skills.PadSize.moneyCost[2]"},
    {"no prices",
     [](nlohmann::json& d) { d["skills"]["PadSize"]["moneyCost"] = nlohmann::json::array(); },
     "skills.PadSize.moneyCost"},
    {"a fractional counter price", [](nlohmann::json& d) { d["counters"]["speed"][0] = 1.5; },
     "counters.speed[0]"},
    {"no overdrive prices", [](nlohmann::json& d) { d["overdrive"].erase("goldOverdriveCost"); },
     "overdrive.goldOverdriveCost"},
    {"a rule that never fires",
     [](nlohmann::json& d) { d["unlockRules"][0]["conditionType"] = "GoldNum"; },
     "unlockRules[0].conditionType"},
    {"a threshold beyond the cap",
     [](nlohmann::json& d) { d["unlockRules"][0]["conditionValue"] = 999; },
     "unlockRules[0].conditionValue"},
    {"an unknown target", [](nlohmann::json& d) { d["unlockRules"][1]["skillToUnlock"] = "Magic"; },
     "unlockRules[1].skillToUnlock"},
    {"a skill left locked", [](nlohmann::json& d) { d["unlockRules"].erase(0); },
     "unlockRules\" leaves these skills locked for good: CloneNum"},
    {"two features", [](nlohmann::json& d) { d["features"].erase(2); }, "features"},
};

TEST_F(ShippedSkillContentTest, BrokenContentIsRefusedNamingTheFileAndTheField) {
  // The file is read and parsed once, outside the try block, so a problem with the shipped file
  // itself is not mistaken for an expected refusal.
  const nlohmann::json shipped = nlohmann::json::parse([] {
    std::ifstream in(ContentFolder::file(SkillContent::kFileName));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  for (const BrokenContent& b : kBroken) {
    // A new copy for each case, or the edits would pile up and an earlier fault could hide a later
    // one.
    nlohmann::json doc = shipped;
    b.edit(doc);
    try {
      (void)SkillContent::parse(doc.dump(), "broken.json");
      // Reached only when parse returned normally. The failure is recorded and the loop goes on,
      // so one accepted case does not hide the rest.
      ADD_FAILURE() << b.what << " was accepted";
    } catch (const ContentError& e) {
      const std::string message = e.what();
      // rfind with position 0 can match only at the very start, which makes it a prefix test.
      EXPECT_EQ(message.rfind("broken.json: ", 0), 0u) << message;
      EXPECT_NE(message.find(b.field), std::string::npos) << b.what << ": " << message;
    }
  }
}

TEST_F(ShippedSkillContentTest, TextThatIsNoUsableJsonIsRefusedNamingTheFile) {
  // In turn: no text at all, an object cut off halfway, an array where an object is expected, and
  // a well-formed number too large for a double, whose limit is about 1.8e308. Each must surface
  // as a ContentError, since no other exception is caught here.
  for (const char* text : {"", "{\"skills\": ", "[1, 2]", "{\"overdrive\": 1e400}"}) {
    try {
      (void)SkillContent::parse(text, "broken.json");
      ADD_FAILURE() << text << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("broken.json: ", 0), 0u) << e.what();
    }
  }
}

}  // namespace
