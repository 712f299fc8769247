/*
 * Follows the continue offer and the item reward panel through the outcomes of a video:
 * unavailable, failed, skipped and finished. A test picks the outcome by installing an ad service
 * with a mode string, opens a screen, calls showAd and steps the world until the service reports
 * back. The screen then stays open or closes, and for the continue offer the controller either
 * resumes the level or shows the defeat screen. The controller, the defeat screen and the log
 * capture come from the base fixture.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/StandInAdService.h"
#include "platform/ui/UILabel.h"
#include "progress/RewardPanelBehavior.h"
#include "progress/WatchAdMenuBehavior.h"
#include "tests/progress/ResultScreensFixture.h"

namespace {

// The continue offer and the item reward panel on the stand-in ad service, wired into the
// controller as the game scene wires them.
class AdOffersTest : public ResultScreensFixture {
 protected:
  void SetUp() override {
    // The base builds the controller and the canvas that the screens below are attached to, so it
    // runs first.
    ResultScreensFixture::SetUp();
    offer = screen<WatchAdMenuBehavior>("WatchAdMenu");
    reward = screen<RewardPanelBehavior>("RewardPanel");
    offer->txtNotice = uiObject("Notice", &offer->sceneObject()).addComponent<UILabel>();
    offer->txtCountdown = uiObject("Countdown", &offer->sceneObject()).addComponent<UILabel>();
    gm->wiring().adMenu = offer;
    gm->wiring().rewardPanel = reward;
    gm->wiring().endGamePanel = endGame;
  }
  StandInAdService& ads(const std::string& mode) {
    auto s = std::make_unique<StandInAdService>(StandInAdService::parseMode(mode));
    // Moving the pointer changes only the owner, so this reference still names the installed
    // service.
    StandInAdService& ref = *s;
    Services::setAds(std::move(s));
    return ref;
  }
  [[nodiscard]] bool logged(const std::string& line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
  }
  // A level in the Offer state, as showWatchAdMenu leaves it after a lost last ball.
  void openOffer() {
    (void)gm->resultScreenClosed();
    gm->playState().releaseBalls();
    gm->showWatchAdMenu();
    ASSERT_TRUE(offer->isShowing);
  }

  Ref<WatchAdMenuBehavior> offer;
  Ref<RewardPanelBehavior> reward;
};

TEST_F(AdOffersTest, AVideoThatIsNotReadyChangesNothing) {
  StandInAdService& service = ads("unavailable");
  openOffer();
  logLines.clear();
  offer->showAd();
  world.step(5);
  EXPECT_EQ(service.pendingCount(), 0);
  EXPECT_TRUE(offer->isShowing);
  EXPECT_FALSE(gm->isPlaying());
  EXPECT_TRUE(logLines.empty());
  EXPECT_EQ(offer->txtNotice->text, "No video available right now");
}

TEST_F(AdOffersTest, TheOfferCountsDownAndClosesItselfButNotWhileAVideoPlays) {
  StandInAdService& service = ads("ready");
  std::function<void(ShowResult)> video;
  // Keeps the close callback, so the video runs until the test ends it by hand.
  service.setPresenter([&](const std::string&, double, std::function<void(ShowResult)> close) {
    video = std::move(close);
  });
  openOffer();
  const int frames = static_cast<int>(offer->closeSeconds * 60);
  world.step(frames / 2);
  // Half the time has gone at 60 frames a second, so a ten-second offer would read 5 s here.
  EXPECT_EQ(offer->txtCountdown->text, "Closes in " + std::to_string(frames / 120) + " s");
  offer->showAd();
  // A full countdown's worth of frames passes; the offer staying open shows that the countdown is
  // held during the video.
  world.step(frames);  // the video plays on
  EXPECT_TRUE(offer->isShowing);
  ASSERT_TRUE(video);
  video(ShowResult::Skipped);
  // Stops five frames short of the restarted countdown's end; the ten steps further down cross it.
  world.step(frames - 5);  // a fresh countdown after the skipped video
  EXPECT_TRUE(offer->isShowing);
  EXPECT_EQ(offer->txtNotice->text, "The video did not finish: no reward");
  world.step(10);
  EXPECT_FALSE(offer->isShowing);
  EXPECT_TRUE(endGame->isShowing) << "closing itself declines the continue";
}

TEST_F(AdOffersTest, AFailedOrSkippedVideoLeavesTheOfferOpen) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"fail", "The ad failed to be shown."},
      {"skip", "The ad was skipped before reaching the end."}};
  for (const auto& [mode, line] : cases) {
    ads(mode);
    openOffer();
    offer->showAd();
    world.step(2);
    EXPECT_TRUE(logged(line)) << mode;
    EXPECT_TRUE(offer->isShowing) << mode;
    EXPECT_FALSE(gm->isPlaying()) << mode;
  }
}

TEST_F(AdOffersTest, AFinishedVideoContinuesTheLevelAndClosesTheOffer) {
  ads("finish-after-1");
  openOffer();
  offer->showAd();
  // The video lasts 60 frames: 30 steps leave it running and 40 more finish it.
  world.step(30);
  EXPECT_TRUE(offer->isShowing);  // the video still plays
  world.step(40);
  EXPECT_TRUE(logged("The ad was successfully shown."));
  EXPECT_FALSE(offer->isShowing);
  EXPECT_TRUE(gm->isPlaying());
  // The level is in play again, but its balls still wait for a release.
  EXPECT_FALSE(gm->hasStarted());
  world.step(kAnimFrames);
  EXPECT_FALSE(offer->sceneObject().activeSelf());
}

TEST_F(AdOffersTest, DecliningTheOfferOpensTheDefeatScreen) {
  openOffer();
  offer->endGame();
  EXPECT_FALSE(offer->isShowing);
  world.step();
  EXPECT_TRUE(endGame->isShowing);
  EXPECT_FALSE(gm->isPlaying());
}

TEST_F(AdOffersTest, NoOfferBeforeTheFirstClosedResultScreenNorTwiceBetweenRestarts) {
  // No result screen has been closed yet, so the request leads to the defeat screen instead of the
  // offer.
  gm->playState().releaseBalls();
  gm->showWatchAdMenu();
  EXPECT_FALSE(offer->isShowing);
  world.step();
  EXPECT_TRUE(endGame->isShowing);
  endGame->hide();
  openOffer();
  offer->endGame();
  gm->resumePlay();
  // The second request is refused because an offer was already shown; restartGame clears that
  // flag.
  gm->showWatchAdMenu();
  EXPECT_FALSE(offer->isShowing);
  gm->restartGame();
  EXPECT_FALSE(gm->hasShowedAd());
}

TEST_F(AdOffersTest, AFinishedItemVideoPaysItemsOnceAndClosesThePanel) {
  ads("finish-after-0.1");
  reward->show();
  // Two presses while the first video plays bring two results.
  reward->showAd();
  reward->showAd();
  world.step(20);
  const UserLocalData& p = player();
  // One payout is either one triple-ball item or five shoot items.
  EXPECT_TRUE(p.tripleBallsItemNum == 1 || p.shootBallsItemNum == 5);
  // The sum must be 1 or 5; a second payout would make it 2, 6 or 10.
  EXPECT_EQ(p.tripleBallsItemNum + p.shootBallsItemNum == 1 ? 1 : 5,
            p.tripleBallsItemNum + p.shootBallsItemNum);
  EXPECT_FALSE(reward->isShowing);
  // A result that arrives after the panel has closed pays nothing more.
  reward->HandleShowResult(ShowResult::Finished);
  EXPECT_EQ(p.tripleBallsItemNum + p.shootBallsItemNum == 1 ? 1 : 5,
            p.tripleBallsItemNum + p.shootBallsItemNum);
}

}  // namespace
