/*
 * Drives the real game scene through starts, defeats, continues and victories by calling the game
 * manager directly and stepping the world between calls. The tests read the outcome from the
 * panels' isShowing flags, from isPlaying and hasStarted, and from the player's record. A level is
 * open before its balls are released, and many results are read after a further step. The ad
 * service and the random generator are shared beyond a single scene, so tests that depend on them
 * set them up first.
 */
#include <memory>
#include <string>
#include <vector>

#include "menus/ChallengeItemBehavior.h"
#include "menus/SelectStagePanelBehavior.h"
#include "platform/core/Random.h"
#include "platform/render/TextLabel3D.h"
#include "platform/services/Services.h"
#include "platform/services/StandInAdService.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIToggle.h"
#include "progress/EndGamePanelBehavior.h"
#include "progress/ImageVictoryBehavior.h"
#include "progress/WatchAdMenuBehavior.h"
#include "tests/play/GameSceneFixture.h"

namespace {

// Level starts, defeats, continues and victories in the real game scene.
class LevelLifecycleTest : public GameSceneFixture {
 protected:
  // Drops an ad service that a test installed, so that the next test does not inherit it.
  void TearDown() override {
    Services::reset();
    GameSceneFixture::TearDown();
  }
  // A level under way whose last ball is lost after a closed result screen: the offer shows.
  void loseTheBallsWithAnOffer() {
    (void)gm().resultScreenClosed();
    // The loop below takes the front ball each time because removeBall shortens the list, which a
    // loop over its elements would not survive.
    release();
    world.step();
    while (!gm().listBall().empty()) gm().removeBall(*gm().listBall().front());
    world.step();
    // A failed ASSERT returns from this helper only; the calling test still runs on.
    ASSERT_TRUE(gm().wiring().adMenu->isShowing);
  }
  static std::vector<LevelImage> singleBlockLevels(int n) {
    return std::vector<LevelImage>(n, image(1, 1, {block(0)}));
  }
};

TEST_F(LevelLifecycleTest, ThirdLevelSpeedChallengeDoublesOnTopOfItsOwnAndComesBack) {
  GameContent c = content(singleBlockLevels(3));
  // Index 2 is the third level. The challenge doubles the block speed and promises 7 gold.
  c.stages[0].levels[2].challenges = {
      {LevelConfigBehavior::ChallengeType::BlockMoveSpeedMultiplier, 2, BonusItem::Gold, 7}};
  player().currentLevel = 2;
  player().hasUnlockedChallenge = true;
  open(c);
  gm().showSelectLevelForLevel(2);
  // The level brings a factor of 2 of its own. Switching the challenge on gives 2 * 2 = 4, and
  // switching it off has to return to 2, not to 1.
  EXPECT_EQ(gm().BlockMoveSpeedMultiplier(), 2);
  EXPECT_EQ(gm().listLevelConfig()[2]->pushBackItemChance, 50);
  auto* item = as<SelectStagePanelBehavior>(gm().wiring().selectStage)
                   .challengeItemContainer->getComponentInChildren<ChallengeItemBehavior>();
  ASSERT_NE(item, nullptr);
  item->toggle->setIsOn(true);
  EXPECT_EQ(gm().BlockMoveSpeedMultiplier(), 4);
  EXPECT_EQ(gm().bonusGold(), 7);
  item->toggle->setIsOn(false);
  EXPECT_EQ(gm().BlockMoveSpeedMultiplier(), 2);
  EXPECT_EQ(gm().bonusGold(), 0);
  // Levels count from zero inside and from one on the label.
  EXPECT_EQ(gm().wiring().txtLevel->text, "L.3");
}

TEST_F(LevelLifecycleTest, NothingMovesWhileTheOfferShows) {
  openSingleBlock();
  loseTheBallsWithAnOffer();
  const Vec3 before = gm().listObstacle().at(0)->transform().position();
  world.step(60 * 6);  // past several block steps, before the offer closes itself
  EXPECT_EQ(gm().listObstacle().at(0)->transform().position(), before);
  EXPECT_TRUE(gm().wiring().adMenu->isShowing);
  // The defeat is not final while the offer is open, so the defeat screen has to wait.
  EXPECT_FALSE(gm().wiring().endGamePanel->isShowing);
  EXPECT_FALSE(gm().isPlaying());
}

TEST_F(LevelLifecycleTest, AContinueRefillsBallsAndCloneBudgetAndSlidesTheBlocksBack) {
  openSingleBlock();
  // Three clones count as used, so that the zero expected later proves a refill.
  pad().currentBallNum = 3;
  loseTheBallsWithAnOffer();
  as<WatchAdMenuBehavior>(gm().wiring().adMenu)
      .HandleShowResult(ShowResult::Finished);  // the video was watched to the end
  EXPECT_FALSE(gm().wiring().adMenu->isShowing);
  EXPECT_TRUE(gm().isPlaying());
  // The level is on again, but the new ball waits on the pad for its own release.
  EXPECT_FALSE(gm().hasStarted());
  EXPECT_EQ(gm().listBall().size(), 1u);  // BallNum level 0
  EXPECT_EQ(pad().currentBallNum, 0);
  EXPECT_EQ(gm().wiring().cloneNum->text, std::to_string(pad().maxBallNum));
  // A negative speed moves blocks up. It is read before any step has worn it down.
  EXPECT_EQ(gm().listObstacle().at(0)->moveSpeed, -8);
  // A second defeat after the used continue goes straight to the defeat screen.
  release();
  world.step();
  gm().removeBall(*gm().listBall().at(0));
  world.step(30);
  EXPECT_FALSE(gm().wiring().adMenu->isShowing);
  EXPECT_TRUE(gm().wiring().endGamePanel->isShowing);
}

TEST_F(LevelLifecycleTest, TwoPressesOnTheOfferContinueOnce) {
  Services::setAds(
      std::make_unique<StandInAdService>(StandInAdService::parseMode("finish-after-0.5")));
  openSingleBlock();
  loseTheBallsWithAnOffer();
  as<WatchAdMenuBehavior>(gm().wiring().adMenu).showAd();
  // The second press comes before the first video has ended, so two results will arrive for one
  // offer.
  world.step(10);
  as<WatchAdMenuBehavior>(gm().wiring().adMenu).showAd();
  ASSERT_TRUE(world.stepUntil([&] { return !gm().wiring().adMenu->isShowing; }, 60));
  world.step(30);  // the second video ends too
  // One ball is what a single continue gives here; the late second result must change nothing.
  EXPECT_EQ(gm().listBall().size(), 1u);
  EXPECT_TRUE(gm().isPlaying());
}

TEST_F(LevelLifecycleTest, TheVictoryImageOutranksEveryDefeat) {
  openSingleBlock();
  (void)gm().resultScreenClosed();
  release();
  world.step();
  // Far more than the block's hp, so one hit clears the level.
  gm().listObstacle().at(0)->hit(1e9);
  world.step();
  ASSERT_TRUE(gm().wiring().imageVictory->isShowing);
  // Both ways into defeat are called by hand while the image shows, and neither may take effect.
  gm().showWatchAdMenu();
  gm().endGame();
  EXPECT_FALSE(gm().wiring().adMenu->isShowing);
  EXPECT_TRUE(gm().isPlaying());
  EXPECT_TRUE(gm().hasStarted());
}

TEST_F(LevelLifecycleTest, AGridStillBeingBuiltIsNotClearedThoughNoBreakableBlockIsPlacedYet) {
  // Six columns, one a frame; the only breakable block stands in the last.
  open(content({image(6, 1, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, block(0)})}));
  gm().listBall().at(0)->speed = 1e-3f;  // the ball hovers by the pad: no defeat meanwhile
  release();
  world.step();
  ASSERT_TRUE(gm().listObstacle().empty()) << "the breakable block is not placed yet";
  EXPECT_FALSE(gm().wiring().imageVictory->isShowing) << "no victory while the grid is built";
  // Ten steps are enough for six columns at one a frame.
  ASSERT_TRUE(world.stepUntil([&] { return !gm().listObstacle().empty(); }, 10));
  world.step();
  // The block now stands unhit, so the end of the building must not count as a victory either.
  EXPECT_FALSE(gm().wiring().imageVictory->isShowing);
  gm().listObstacle().at(0)->hit(1e9);
  world.step();
  EXPECT_TRUE(gm().wiring().imageVictory->isShowing) << "the built grid is cleared";
}

// The record before the win, the level being won, and the record expected afterwards.
struct FrontierCase {
  const char* name;
  int reached, playing, reachedAfter;
};

TEST_F(LevelLifecycleTest, TheReachedLevelAdvancesOnlyOnTheFrontierAndNeverPastTheLast) {
  open(content(singleBlockLevels(3)));
  const std::vector<FrontierCase> cases = {
      {"frontier won", 0, 0, 1}, {"older level won again", 2, 0, 2}, {"last level won", 2, 2, 2}};
  for (const FrontierCase& c : cases) {
    player().currentLevel = c.reached;
    player().gold = 10;
    gm().playState().choose(c.playing);
    // Any challenge left from the round before would add its gold to this one.
    gm().clearChallenge();
    // A factor of 1 changes no hp; what matters is the 4 gold, which makes 10 + 4 = 14.
    gm().applyChallenge(ChallengeType::BlockHPMultiplier, 1, 4, true);
    gm().victoryGame();
    EXPECT_EQ(player().currentLevel, c.reachedAfter) << c.name;
    // The level to play moves on exactly when the record does: winning 0 at record 0 leads to 1,
    // while winning 0 at record 2 stays at 0.
    EXPECT_EQ(gm().currentPlayingLevel(), c.playing + (c.reachedAfter - c.reached)) << c.name;
    EXPECT_EQ(player().gold, 14) << c.name;  // the challenges' gold is paid
    EXPECT_FALSE(gm().isPlaying()) << c.name;
  }
}

TEST_F(LevelLifecycleTest, TheItemVideoPaysOneTripleBallOrFiveShootBallsEvenly) {
  openSingleBlock();
  // A fixed seed repeats the same draws, so the tolerance below cannot fail by chance.
  Random::seed(3);
  constexpr int kDraws = 1000;
  for (int i = 0; i < kDraws; ++i) gm().rewardItemAd();
  const int triples = player().tripleBallsItemNum;
  // Each draw pays either one triple ball or five shoot balls, so a fifth of the shoot balls is
  // the number of those draws, and both kinds together must make 1000.
  EXPECT_EQ(player().shootBallsItemNum % 5, 0);
  EXPECT_EQ(triples + player().shootBallsItemNum / 5, kDraws);
  // An even choice gives about 500 with a standard deviation near 16, so 60 is a wide margin.
  EXPECT_NEAR(triples, kDraws / 2, 60);
}

}  // namespace
