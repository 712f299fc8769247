#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/AdService.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/Services.h"
#include "platform/services/StandInAdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "tests/platform/ServicesFixture.h"
#include "tests/support/TestWorld.h"

namespace {

// The callback from options() keeps a pointer to this object, so it must stay in place for as long
// as a request can still report.
struct AdResults {
  std::vector<ShowResult> seen;
  ShowOptions options() {
    return {[this](ShowResult r) { seen.push_back(r); }};
  }
};

using AdServiceTest = ServicesFixture;

// Frames of 0.1 s make the waiting countable: a video of 0.25 s is still running after two frames
// (0.2 s) and ends in the third (0.3 s). The modes without a wait report in the first frame after
// show().
TEST_F(AdServiceTest, EachModeDeliversItsResultOnTheMainThreadInALaterFrame) {
  struct Case {
    const char* mode;
    int framesBefore;  // frames of 0.1 s that pass with no result
    ShowResult result;
  };
  for (const Case c : {Case{"fail", 0, ShowResult::Failed}, Case{"skip", 0, ShowResult::Skipped},
                       Case{"finish-after-0.25", 2, ShowResult::Finished},
                       Case{"finish-after-0", 0, ShowResult::Finished}}) {
    StandInAdService ads(StandInAdService::parseMode(c.mode));
    AdResults results;
    ASSERT_TRUE(ads.isReady("rewardedVideo")) << c.mode;
    ads.show("rewardedVideo", results.options());
    EXPECT_TRUE(results.seen.empty()) << c.mode << ": never inside show()";
    world.step(c.framesBefore, 0.1f);
    EXPECT_TRUE(results.seen.empty()) << c.mode;
    EXPECT_EQ(ads.pendingCount(), 1) << c.mode;
    world.step(1, 0.1f);
    EXPECT_EQ(results.seen, std::vector<ShowResult>{c.result}) << c.mode;
    // Five more frames would bring out a request that was left in the queue and reported again.
    world.step(5, 0.1f);
    EXPECT_EQ(results.seen.size(), 1u) << c.mode << ": exactly once";
    EXPECT_EQ(ads.pendingCount(), 0) << c.mode;
  }
}

// A refused request still gets an answer, so a caller waiting for its callback is not left
// hanging. The presenter is passed over entirely.
TEST_F(AdServiceTest, NotReadyShowsNothingAndReportsFailed) {
  StandInAdService ads(StandInAdService::parseMode("unavailable"));
  int presented = 0;
  ads.setPresenter([&](const std::string&, double, auto) { ++presented; });
  AdResults results;
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  ads.show("rewardedVideo", results.options());
  world.step(10);
  EXPECT_EQ(presented, 0);
  EXPECT_EQ(results.seen, std::vector<ShowResult>{ShowResult::Failed});
  EXPECT_TRUE(log.has("not ready"));
}

// A setting for one placement wins over the mode in both directions, and the other placements keep
// following the mode.
TEST_F(AdServiceTest, ReadinessCanBeSetPerPlacement) {
  StandInAdService ads;
  ads.setReady("interstitial", false);
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
  EXPECT_FALSE(ads.isReady("interstitial"));
  StandInAdService none(StandInAdService::parseMode("unavailable"));
  none.setReady("rewardedVideo", true);
  EXPECT_TRUE(none.isReady("rewardedVideo"));
  EXPECT_FALSE(none.isReady("banner"));
}

TEST_F(AdServiceTest, APresenterPlaysTheVideoAndItsFirstCloseCounts) {
  StandInAdService ads(StandInAdService::parseMode("finish-after-3"));
  std::string placement;
  double seconds = 0;
  // The presenter's close callback is kept here so that the test can end the video when it
  // chooses.
  std::function<void(ShowResult)> close;
  ads.setPresenter([&](const std::string& p, double s, std::function<void(ShowResult)> c) {
    placement = p;
    seconds = s;
    close = std::move(c);
  });
  AdResults results;
  ads.show("rewardedVideo", results.options());
  ASSERT_TRUE(close);
  EXPECT_EQ(placement, "rewardedVideo");
  EXPECT_DOUBLE_EQ(seconds, 3);
  // 400 frames are over 6 s, twice the length of the video; with a presenter in place the service
  // doesn't end it by its own clock.
  world.step(400);
  EXPECT_TRUE(results.seen.empty()) << "the presenter decides when the video ends";
  // The first close settles the result and the second is ignored. Even then the result waits for
  // the next frame instead of arriving inside close().
  close(ShowResult::Skipped);
  close(ShowResult::Finished);
  EXPECT_TRUE(results.seen.empty());
  world.step();
  EXPECT_EQ(results.seen, std::vector<ShowResult>{ShowResult::Skipped});
}

// Requests are not merged: both are queued and both report in the same frame.
TEST_F(AdServiceTest, TwoPressesAreTwoRequestsWithTwoResults) {
  StandInAdService ads(StandInAdService::parseMode("skip"));
  AdResults results;
  ads.show("rewardedVideo", results.options());
  ads.show("rewardedVideo", results.options());
  world.step();
  EXPECT_EQ(results.seen, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Skipped}));
}

TEST_F(AdServiceTest, ResultsOfAServiceThatIsGoneAreDropped) {
  AdResults results;
  auto ads = std::make_unique<StandInAdService>(StandInAdService::parseMode("finish-after-0.05"));
  ads->show("rewardedVideo", results.options());
  // One frame of 1/60 s is shorter than the 0.05 s video, so the request is still pending when the
  // service is destroyed. The ten frames after that would be long enough to deliver it.
  world.step();
  ads.reset();
  world.step(10);
  EXPECT_TRUE(results.seen.empty());
}

TEST(AdModeTest, ModeTextsParseOrAreRefusedByName) {
  struct Good {
    const char* text;
    StandInAdService::Mode mode;
    double seconds;
  };
  using M = StandInAdService::Mode;
  // "ready" and "unavailable" carry the default length, "fail" and "skip" a length of 0. A length
  // of 0 is also valid for "finish-after-".
  for (const Good g :
       {Good{"ready", M::Ready, StandInAdService::kDefaultSeconds},
        Good{"unavailable", M::Unavailable, StandInAdService::kDefaultSeconds},
        Good{"fail", M::Fail, 0}, Good{"skip", M::Skip, 0},
        Good{"finish-after-2.5", M::FinishAfter, 2.5}, Good{"finish-after-0", M::FinishAfter, 0}}) {
    const auto c = StandInAdService::parseMode(g.text);
    EXPECT_EQ(c.mode, g.mode) << g.text;
    EXPECT_DOUBLE_EQ(c.seconds, g.seconds) << g.text;
  }
  // Matching is exact: capitals, a trailing space, a missing or negative number, text after the
  // number, and values that are not finite are all refused.
  for (const char* bad : {"", "Ready", "finish-after-", "finish-after--1", "finish-after-2x",
                          "finish-after-nan", "finish-after-inf", "skip "}) {
    try {
      (void)StandInAdService::parseMode(bad);
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const std::invalid_argument& e) {
      // The message must quote the refused text in full, so that a bad setting can be recognised
      // in the log.
      EXPECT_NE(std::string(e.what()).find("\"" + std::string(bad) + "\""), std::string::npos);
    }
  }
}

// The rewarded video as the in-game overlay. The test screen is 540x960 and the
// overlay's 1080x1920 canvas puts its skip button 210 pixels below the centre.
class AdOverlayTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The two seconds leave room for several taps before the video could end by itself.
    Services::installStandIns({"finish-after-2", true, true});
  }
  // Presses and releases at one point, then steps a frame so the click is handled. Coordinates are
  // screen pixels counted from the bottom, so the skip button is at 480 - 210 = 270.
  void tap(float x, float y) {
    world.pointerDown(x, y);
    world.pointerUp(x, y);
    world.step();
  }
  // Looked up by name at each call, because the overlay is destroyed when the video ends and a
  // kept pointer would dangle.
  [[nodiscard]] SceneObject* overlay() const { return world.scene().find(AdOverlay::kObjectName); }
  TestWorld& world = ServicesFixture::world;
  AdResults results;
};

TEST_F(AdOverlayTest, TheOverlayCoversTheGameAndItsSkipButtonSkips) {
  SceneObject& gameCanvas = world.scene().createObject("GameCanvas");
  gameCanvas.addComponent<Canvas>();
  SceneObject& play = world.scene().createObject("Play", &gameCanvas);
  // The game's button fills the screen, so without the overlay any of these taps would click it.
  play.addComponent<RectTransform>().stretch();
  play.addComponent<UIImage>();
  int gameClicks = 0;
  play.addComponent<UIButton>().onClick.addListener([&] { ++gameClicks; });

  Services::ads().show("rewardedVideo", results.options());
  ASSERT_NE(overlay(), nullptr);
  world.step();
  EXPECT_EQ(overlay()->findChild("Countdown")->getComponent<UILabel>()->text, "Reward in 2 s");
  tap(270, 900);
  tap(270, 480);
  EXPECT_EQ(gameClicks, 0) << "the game behind the video is not touched";
  EXPECT_TRUE(results.seen.empty());
  tap(270, 270);
  // The overlay is gone in the frame of the tap, while the result follows one frame later.
  EXPECT_EQ(overlay(), nullptr);
  world.step();
  EXPECT_EQ(results.seen, std::vector<ShowResult>{ShowResult::Skipped});
  // The same point that did nothing under the overlay now clicks, which shows that the earlier tap
  // was held back and didn't simply miss.
  tap(270, 900);
  EXPECT_EQ(gameClicks, 1) << "the game takes the pointer again";
}

TEST_F(AdOverlayTest, TheCountdownRunsOnRealTimeAndFinishes) {
  // A paused game must not stop the video. After 1.2 s of real time 0.8 s remain, shown rounded up
  // as 1; another second passes the end.
  Time::setTimeScale(0);
  Services::ads().show("rewardedVideo", results.options());
  world.step(1, 1.2f);
  EXPECT_EQ(overlay()->findChild("Countdown")->getComponent<UILabel>()->text, "Reward in 1 s");
  world.step(1, 1.0f);
  EXPECT_EQ(overlay(), nullptr);
  world.step();
  EXPECT_EQ(results.seen, std::vector<ShowResult>{ShowResult::Finished});
  // The time scale is global, so it is put back for the tests that follow.
  Time::setTimeScale(1);
}

TEST_F(AdOverlayTest, AnOverlayTakenDownByTheSceneCountsAsSkipped) {
  Services::ads().show("rewardedVideo", results.options());
  world.step();
  // Taking the overlay away without a close must still answer the request, or the caller would
  // wait forever.
  world.scene().destroy(*overlay());
  world.step(3);
  EXPECT_EQ(results.seen, std::vector<ShowResult>{ShowResult::Skipped});
}
using ServicesRegistryTest = ServicesFixture;

TEST_F(ServicesRegistryTest, HeadlessDefaultsNeverOpenAnythingOrSeeANetwork) {
  EXPECT_TRUE(Services::linkOpener().openURL("https://example.com/"));
  EXPECT_TRUE(log.has("would run xdg-open \"https://example.com/\""));
  EXPECT_FALSE(Services::network().isReachable());
  Services::installStandIns({"fail", true});
  // "fail" is about the outcome, not readiness: the ad is offered and then fails when shown.
  EXPECT_TRUE(Services::ads().isReady("rewardedVideo"));
  AdResults results;
  Services::ads().show("rewardedVideo", results.options());
  world.step();
  EXPECT_EQ(results.seen, std::vector<ShowResult>{ShowResult::Failed});
}

// The mode is parsed before any service is replaced, so a refused text leaves the installed ad
// service where it was. Comparing addresses shows that it is the same object.
TEST_F(ServicesRegistryTest, ABadAdsModeInstallsNothing) {
  Services::setAds(std::make_unique<StandInAdService>(StandInAdService::parseMode("skip")));
  AdService* before = &Services::ads();
  EXPECT_THROW(Services::installStandIns({"sometimes", true}), std::invalid_argument);
  EXPECT_EQ(&Services::ads(), before);
}

}  // namespace
