#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "play/control/GameMonitor.h"
#include "play/control/StageSelectScreen.h"
#include "play/field/GameUtils.h"
#include "play/field/ObstacleBehavior.h"
#include "progress/PiggyBankPanelBehavior.h"
#include "progress/SkillPurchase.h"
#include "progress/VipPanelBehavior.h"
#include "record/GameContent.h"
#include "record/RecordLimits.h"
#include "record/RecordStore.h"
#include "record/SaveFile.h"
#include "record/SkillContent.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/RewardScreensBuilder.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr int64_t kSecond = Clock::kTicksPerSecond;

// One value for every member of a type: the record is saved with them all, loaded as the
// game loads it and played.
struct Column {
  const char* name;
  double real;
  float single;
  int32_t int32;
  int64_t int64;
};

UserLocalData crafted(const Column& c) {
  UserLocalData r;
  r.currentLevel = r.currentPlayDay = r.enduranceLevel = r.energyLevel = r.speedLevel = c.int32;
  r.tripleBallsItemNum = r.shootBallsItemNum = c.int32;
  r.lastRewardTime = r.lastVipRewardTime = r.systemTime = c.int64;
  r.volume = c.single;
  r.gold = r.goldOnHold = r.diamond = r.ticket = c.real;
  for (SkillLevelData& s : r.listSkillData) s.skillLevel = c.int32;
  return r;
}

// The shipped game scene over the record in a save file of the test's own folder, loaded the
// way the menu loads it.
class CraftedValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::setPath(::testing::TempDir() + "brickwave_crafted_values");
    std::filesystem::remove(RecordStore::savePath());
  }
  void TearDown() override { DataFolder::setPath(""); }

  static void save(const UserLocalData& record) { SaveFile::save(RecordStore::savePath(), record); }

  // A start of the game: the record loaded, the game scene opened, its saves written.
  static void start(TestWorld& world) {
    UserLocalData::setInstance(UserLocalData());
    (void)RecordStore::load();
    world.engine().registerScene(GameSceneBuilder::kSceneName, [](Scene& s) {
      GameSceneBuilder::build(s, GameContent::shared(), SkillContent::shared());
    });
    world.engine().openScene(GameSceneBuilder::kSceneName);
    world.step();
    RecordStore::flushSaves();
  }

  static GameMonitor& gm(TestWorld& world) { return *GameMonitor::in(world.scene()); }
  static UserLocalData& player() { return UserLocalData::getInstance(); }
  template <class Screen>
  static Screen& screen(TestWorld& world, const char* name) {
    return *world.scene().find(name, true)->getComponent<Screen>();
  }

  // Wins the level on the field, collects the VIP bundle, claims the piggy bank doubled, is
  // paid an item video and starts the next level: every sum the record's values go into.
  static void playThrough(TestWorld& world) {
    if (gm(world).wiring().selectStage) gm(world).wiring().selectStage->hide();
    world.step(40);
    gm(world).touchUp({0, 0, 0});
    world.step();
    const auto obstacles = gm(world).listObstacle();  // hits take blocks off the list
    for (const auto& o : obstacles)
      if (o) o->hit(1e9);
    world.step(120);
    auto& vip = screen<VipPanelBehavior>(world, RewardScreensBuilder::kVipPanel);
    vip.show();
    world.step(5);
    (void)VipPanelBehavior::secondsSinceCollection(Clock::now());
    vip.onCollectClicked();
    world.step(120);
    vip.hide();
    screen<PiggyBankPanelBehavior>(world, RewardScreensBuilder::kPiggyBankPanel).rewardClaim();
    world.step(60);
    gm(world).rewardItemAd();
    gm(world).startNextLevel();
    world.step(60);
  }

  static void expectUsable(TestWorld& world, const std::string& name) {
    const UserLocalData& r = player();
    for (const double v : {r.gold, r.diamond, r.ticket, r.goldOnHold})
      EXPECT_TRUE(std::isfinite(v)) << name << ": " << v;
    EXPECT_GE(r.gold, 0) << name;
    EXPECT_GE(r.diamond, 0) << name;
    EXPECT_GE(r.tripleBallsItemNum, 0) << name;
    EXPECT_GE(r.shootBallsItemNum, 0) << name;
    EXPECT_GE(SkillPurchase::priceFactor(), 1) << name << ": prices would turn negative";
    EXPECT_TRUE(gm(world).isPlaying()) << name;
  }
};

// NaN, the infinities, DBL_MAX and the ends of every integer type in every member: loaded,
// the values are held; played, nothing overflows (the suite runs under UBSan in CI) and the
// currencies stay finite and spendable.
TEST_F(CraftedValuesTest, TheEndsOfEveryTypeInEveryMemberLoadAndPlay) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const Column columns[] = {
      {"NaN, INT32_MIN, INT64_MIN", std::nan(""), std::nanf(""), INT32_MIN, INT64_MIN},
      {"inf, INT32_MAX, INT64_MAX", kInf, std::numeric_limits<float>::infinity(), INT32_MAX,
       INT64_MAX},
      {"DBL_MAX, INT32_MAX, INT64_MIN", DBL_MAX, FLT_MAX, INT32_MAX, INT64_MIN},
      {"-inf, INT32_MIN, INT64_MAX", -kInf, -FLT_MAX, INT32_MIN, INT64_MAX},
  };
  for (const Column& c : columns) {
    save(crafted(c));
    TestWorld world;
    start(world);
    UserLocalData held = player();
    for (const RecordLimits::Notice& n : RecordLimits::shipped().hold(held))
      ADD_FAILURE() << c.name << ": not held at loading: " << n.text;
    playThrough(world);
    expectUsable(world, c.name);
  }
}

// An hour away, then three starts at the same moment: the hour is paid at the first start
// only, as the stamp moves on with what it paid.
TEST_F(CraftedValuesTest, AnAbsenceIsPaidOnceOverThreeStarts) {
  for (int n = 1; n <= 3; ++n) {
    TestWorld world;
    if (n == 1) {
      UserLocalData away;
      away.systemTime = Clock::now() - 3600 * kSecond - kSecond / 2;
      save(away);
    }
    start(world);
    EXPECT_DOUBLE_EQ(player().goldOnHold, 3600) << "start " << n;
    EXPECT_EQ(player().systemTime, Clock::now() - kSecond / 2) << "start " << n;
  }
}

}  // namespace
