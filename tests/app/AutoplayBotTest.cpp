/*
 * Runs the autoplay bot in the real game scene and judges it by its attempts and by the state it
 * leaves behind. Each test replaces the player's data, sets what it needs on the new instance,
 * builds a world, opens the scene and installs the bot, then steps the world until the bot has
 * finished. That order matters, because the data, the data folder and the services are global and
 * have to be in place before the scene plays. The cases cover the report file, repeatability,
 * skill purchases, the continue offer, challenges and the reward screens between attempts.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoplayBot.h"
#include "app/ScreenPilot.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/services/Services.h"
#include "platform/services/StandInAdService.h"
#include "play/control/GameMonitor.h"
#include "play/field/BallBehavior.h"
#include "progress/EndGamePanelBehavior.h"
#include "progress/WatchAdMenuBehavior.h"
#include "record/RatingPromptSettings.h"
#include "record/RewardContent.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "tests/support/TestWorld.h"

namespace {

// The bot plays the shipped levels in the real game scene until it has finished two
// attempts, writing one report line for each.
TEST(AutoplayBotPlayTest, PlaysAttemptsToTheirEndAndReportsEach) {
  UserLocalData::setInstance(UserLocalData());
  DataFolder::setPath(::testing::TempDir() + "brickwave_bot_test");
  const std::string report = ::testing::TempDir() + "bot_report.jsonl";
  // A report left by an earlier run is removed, so the lines counted below can only come from this
  // one.
  std::remove(report.c_str());
  TestWorld world;
  GameSceneBuilder::registerWith(world.engine());
  Scene& scene = world.engine().openScene(GameSceneBuilder::kSceneName);
  AutoplayBot& bot = AutoplayBot::install(scene, {2, report, false});
  // The limit is 60 * 60 * 10 = 36,000 steps; a bot that gets stuck fails the test instead of
  // running forever.
  const bool done = world.stepUntil([&] { return bot.finished(); }, 60 * 60 * 10);
  ASSERT_TRUE(done);
  ASSERT_EQ(bot.attempts().size(), 2u);
  std::ifstream in(report);
  std::string line;
  int lines = 0, caught = 0;
  while (std::getline(in, line)) {
    const auto j = nlohmann::json::parse(line);
    // The file counts levels from 1 and the attempt from 0, so level 0 is written as 1. The line's
    // index also picks the attempt, which checks that both are in the same order.
    EXPECT_EQ(j["level"], bot.attempts()[lines].level + 1);
    EXPECT_GT(j["frames"].get<int>(), 0);
    EXPECT_GE(j["maxBalls"].get<int>(), 1);
    EXPECT_EQ(j["pickups"].size(), 4u);
    // The pick-ups of all kinds are summed over both attempts, since a single attempt or kind may
    // well have none.
    for (const auto& [kind, n] : j["pickups"].items()) caught += n.get<int>();
    std::printf("%s\n", line.c_str());
    ++lines;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_GT(caught, 0) << "the bot catches pick-ups";
  DataFolder::setPath("");
}

}  // namespace

namespace {

// Plays two attempts from a given seed and returns them as JSON text, so that comparing two runs
// compares every reported field at once. Whatever could carry over from one run to the next is
// reset first.
std::vector<std::string> playSeeded(uint64_t seed) {
  UserLocalData::setInstance(UserLocalData());
  DataFolder::setPath(::testing::TempDir() + "brickwave_bot_test");
  // The rating prompt's settings are kept in a file in the data folder, which both runs share;
  // left in place, it could make the second run differ from the first.
  std::filesystem::remove(RatingPromptSettings::path());
  TestWorld world;
  // The seed is set before the scene is opened and the bot installed, so random draws made there
  // repeat as well.
  Random::seed(seed);
  GameSceneBuilder::registerWith(world.engine());
  Scene& scene = world.engine().openScene(GameSceneBuilder::kSceneName);
  AutoplayBot& bot = AutoplayBot::install(scene, {2, "", false});
  EXPECT_TRUE(world.stepUntil([&] { return bot.finished(); }, 60 * 60 * 10));
  std::vector<std::string> lines;
  for (const ReportEntry& r : bot.attempts()) lines.push_back(r.toJson());
  DataFolder::setPath("");
  return lines;
}

TEST(AutoplayBotPlayTest, SameSeedPlaysTheSameGame) {
  const std::vector<std::string> first = playSeeded(7);
  // The count is checked first, as two runs without any attempts would also be equal.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(playSeeded(7), first);
}

}  // namespace

namespace {

TEST(AutoplayBotPlayTest, SpendsGoldOnSkillLevelsBetweenAttempts) {
  UserLocalData::setInstance(UserLocalData());
  // The gold goes onto the instance just installed; set any earlier, it would be lost with the old
  // one.
  UserLocalData::getInstance().gold = 1e6;
  DataFolder::setPath(::testing::TempDir() + "brickwave_bot_test");
  TestWorld world;
  GameSceneBuilder::registerWith(world.engine());
  Scene& scene = world.engine().openScene(GameSceneBuilder::kSceneName);
  // Two result screens to buy on: the first unlocks more skills.
  AutoplayBot& bot = AutoplayBot::install(scene, {3, "", false});
  ASSERT_TRUE(world.stepUntil([&] { return bot.finished(); }, 60 * 60 * 10));
  const UserLocalData& data = UserLocalData::getInstance();
  EXPECT_GT(data.getSkillLevel(SkillType::BallDamage), 0);
  EXPECT_GT(data.getSkillLevel(SkillType::BallNum), 0);
  EXPECT_LT(data.gold, 1e6);
  DataFolder::setPath("");
}

}  // namespace

namespace {

// The mode is the text given to parseMode, and the flag tells whether the attempt should be
// reported as continued.
struct OfferCase {
  const char* adMode;
  bool continued;
};

// Every ball is lost once the level is under way; the controller then offers the continue.
TEST(AutoplayBotPlayTest, AnswersTheContinueOfferByWatchingAndDeclinesWhenNoVideoEnds) {
  for (const OfferCase& c : {OfferCase{"finish-after-1", true}, OfferCase{"skip", false},
                             OfferCase{"unavailable", false}}) {
    SCOPED_TRACE(c.adMode);
    UserLocalData::setInstance(UserLocalData());
    DataFolder::setPath(::testing::TempDir() + "brickwave_bot_test");
    TestWorld world;
    // The ad service is replaced before the scene opens and the bot is installed, so the offer
    // meets the mode under test.
    Services::setAds(std::make_unique<StandInAdService>(StandInAdService::parseMode(c.adMode)));
    GameSceneBuilder::registerWith(world.engine());
    Scene& scene = world.engine().openScene(GameSceneBuilder::kSceneName);
    AutoplayBot& bot = AutoplayBot::install(scene, {1, "", false});
    GameMonitor& gm = *GameMonitor::in(world.scene());
    (void)gm.resultScreenClosed();  // the offer may come
    // A failed assertion in here only leaves the lambda, not the test; the checks after each call
    // still run.
    auto loseEveryBall = [&] {
      ASSERT_TRUE(world.stepUntil([&] { return gm.hasStarted(); }, 600));
      // The level gets 30 steps to be well under way before the balls go, and the single step
      // after the loop lets the controller notice that none are left.
      world.step(30);
      while (!gm.listBall().empty()) gm.removeBall(*gm.listBall().front());
      world.step();
    };
    loseEveryBall();
    ASSERT_TRUE(gm.wiring().adMenu->isShowing);
    if (c.continued) {
      // With a video that ends, the bot has to close the offer by itself, and play must go on in
      // the same attempt.
      ASSERT_TRUE(world.stepUntil([&] { return !gm.wiring().adMenu->isShowing; }, 600));
      EXPECT_TRUE(gm.isPlaying());
      loseEveryBall();  // the continue is used: this defeat is final
    }
    // The limit is built on the pilot's own patience with videos, so it follows when that constant
    // changes; the 600 steps on top leave room for the rest of the ending.
    ASSERT_TRUE(
        world.stepUntil([&] { return bot.finished(); }, ScreenPilot::kVideoPatienceFrames + 600));
    ASSERT_EQ(bot.attempts().size(), 1u);
    EXPECT_FALSE(bot.attempts()[0].victory);
    EXPECT_EQ(bot.attempts()[0].continued, c.continued);
    // The bot can be finished before the end panel is up, so the world takes two more steps before
    // the panel is checked.
    world.step(2);
    EXPECT_TRUE(gm.wiring().endGamePanel->isShowing);
    // The ad service is global and would otherwise stay in place for the next case or test.
    Services::reset();
    DataFolder::setPath("");
  }
}

}  // namespace

namespace {

TEST(AutoplayBotPlayTest, TakesAChallengeOnTheStagePanelOnceChallengesAreOpen) {
  UserLocalData::setInstance(UserLocalData());
  UserLocalData::getInstance().hasUnlockedChallenge = true;
  DataFolder::setPath(::testing::TempDir() + "brickwave_bot_test");
  TestWorld world;
  GameSceneBuilder::registerWith(world.engine());
  Scene& scene = world.engine().openScene(GameSceneBuilder::kSceneName);
  AutoplayBot& bot = AutoplayBot::install(scene, {1, "", false});
  GameMonitor& gm = *GameMonitor::in(world.scene());
  // The challenge has to be taken before the level starts, so its effects can be read from the
  // controller as soon as it has.
  ASSERT_TRUE(world.stepUntil([&] { return gm.hasStarted(); }, 600));
  // The first shipped level's challenge doubles the blocks' hit points for 50 gold.
  EXPECT_EQ(gm.BlockHPMultiplier(), 2);
  EXPECT_EQ(gm.bonusGold(), 50);
  ASSERT_TRUE(world.stepUntil([&] { return bot.finished(); }, 60 * 60 * 10));
  // The report must agree with what the controller held during play: one challenge and the same 50
  // bonus gold.
  EXPECT_EQ(bot.attempts()[0].challenges, 1);
  EXPECT_EQ(bot.attempts()[0].bonusGold, 50);
  DataFolder::setPath("");
}

}  // namespace

namespace {

// Past the wheel's and the piggy bank's unlocks, with gold hoarded and a ticket in hand, and
// videos that end: the first result screen leads to the VIP screen, the piggy bank and the
// wheel, and the next report line holds what each paid.
TEST(AutoplayBotPlayTest, CollectsTheRewardScreensAndReportsWhatEachPaid) {
  UserLocalData::setInstance(UserLocalData());
  // This reference is read again after the run, so it shows what play and the reward screens did
  // to the same instance.
  UserLocalData& data = UserLocalData::getInstance();
  data.currentLevel = 1;
  data.hasUnlockedWheel = true;
  data.hasUnlockedPiggyBank = true;
  // The 3000 on hold become 3000 * 2 = 6000 under "piggy" once the video has ended, and nothing
  // may stay on hold.
  data.goldOnHold = 3000;
  data.ticket = 1;
  DataFolder::setPath(::testing::TempDir() + "brickwave_bot_test");
  TestWorld world;
  Services::setAds(
      std::make_unique<StandInAdService>(StandInAdService::parseMode("finish-after-1")));
  GameSceneBuilder::registerWith(world.engine());
  Scene& scene = world.engine().openScene(GameSceneBuilder::kSceneName);
  AutoplayBot& bot = AutoplayBot::install(scene, {2, "", false});
  // The limit is 72,000 steps, twice that of the plain two-attempt run, which leaves room for the
  // reward screens and spins between the attempts.
  ASSERT_TRUE(world.stepUntil([&] { return bot.finished(); }, 60 * 60 * 20));
  ASSERT_EQ(bot.attempts().size(), 2u);
  // No result screen comes before the first attempt, so nothing can have been paid into its entry;
  // everything lands in the second.
  EXPECT_TRUE(bot.attempts()[0].rewards.empty());
  const auto& paid = bot.attempts()[1].rewards;
  const RewardPaid& vip = paid.at("vip");
  EXPECT_EQ(vip.diamond, 5);
  // The amount comes from the shared reward content, so the test holds when that figure is changed
  // there.
  EXPECT_EQ(vip.gold, RewardContent::shared().vipGold);
  EXPECT_EQ(vip.shootBallsItemNum, 30);
  EXPECT_EQ(vip.ticket, 5);
  EXPECT_EQ(vip.tripleBallsItemNum, 10);
  EXPECT_EQ(paid.at("piggy").gold, 6000);  // doubled by the video
  EXPECT_EQ(paid.at("piggy").ticket, 0);
  // The name is checked before the lookup, because at() throws on a missing key and would hide the
  // plain failure.
  ASSERT_TRUE(paid.contains("wheel"));
  EXPECT_EQ(paid.at("wheel").ticket, 0) << "a spin's ticket is no payment";
  // Every ticket was spun, the VIP's five with the one in hand.
  EXPECT_EQ(data.ticket, 0);
  EXPECT_EQ(data.goldOnHold, 0);
  // The VIP reward was paid many steps ago, so this equality also relies on the world's clock
  // standing still while the world is stepped.
  EXPECT_EQ(data.lastVipRewardTime, world.clock().nowTicks());
  Services::reset();
  DataFolder::setPath("");
}

}  // namespace
