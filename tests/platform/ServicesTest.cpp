/*
 * Exercises the platform services: ads, analytics, social SDK, link opener, web requests, vibrator
 * and video player. Most tests follow one pattern: call the service, check that no result has
 * arrived yet, step the world, and check that it came exactly once. Results from timers and worker
 * threads pass through work posted to the main thread, which a step runs. The fixture therefore
 * clears both the services and the posted work around a test, because both are shared by the whole
 * process.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/AdOverlay.h"
#include "platform/services/AdService.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Component.h"
#include "platform/core/DataFolder.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/services/NetworkReachability.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/services/StandInAdService.h"
#include "platform/services/StandInSocialSdk.h"
#include "platform/services/SystemLinkOpener.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/services/VibratorStandIn.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/WebRequest.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Captures log lines for the life of the fixture.
class LogCapture {
 public:
  // lines is declared before m_previous, so it already exists when the sink is installed. The sink
  // holds this object's address; the capture must stay where it is until the destructor puts the
  // old sink back.
  LogCapture() : m_previous(Log::setSink([this](std::string_view l) { lines.emplace_back(l); })) {}
  ~LogCapture() { Log::setSink(m_previous); }
  [[nodiscard]] bool has(std::string_view text) const {
    for (const std::string& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  Log::Sink m_previous;
};

// Each test starts with no posted work left over and fresh services.
class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::runPosted();
    Services::reset();
  }
  // Services go first. What they had posted then runs with its service gone, and nothing is left
  // over for the next test.
  void TearDown() override {
    Services::reset();
    MainThread::runPosted();
  }
  TestWorld world;
  // Declared after the world, so it is destroyed first: what the world logs while it is torn down
  // goes to the previous sink.
  LogCapture log;
};

struct AdResults {
  std::vector<ShowResult> seen;
  // The callback points at this object, which must outlive any request whose result is still to
  // come.
  ShowOptions options() {
    return {[this](ShowResult r) { seen.push_back(r); }};
  }
};

using AdServiceTest = ServicesFixture;

TEST_F(AdServiceTest, EachModeDeliversItsResultOnTheMainThreadInALaterFrame) {
  struct Case {
    const char* mode;
    int framesBefore;  // frames of 0.1 s that pass with no result
    ShowResult result;
  };
  // With frames of 0.1 s, "finish-after-0.25" has reached 0.2 s after two frames and 0.3 s after
  // the third, so the result comes in the third. Modes without a wait still need one frame.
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
    // Extra frames give a repeated result the chance to show up.
    world.step(5, 0.1f);
    EXPECT_EQ(results.seen.size(), 1u) << c.mode << ": exactly once";
    EXPECT_EQ(ads.pendingCount(), 0) << c.mode;
  }
}

TEST_F(AdServiceTest, NotReadyShowsNothingAndReportsFailed) {
  StandInAdService ads(StandInAdService::parseMode("unavailable"));
  int presented = 0;
  // Counts presentations, to show that a placement that is not ready gets no video at all. The
  // caller still gets its one Failed result and is not left waiting.
  ads.setPresenter([&](const std::string&, double, auto) { ++presented; });
  AdResults results;
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  ads.show("rewardedVideo", results.options());
  world.step(10);
  EXPECT_EQ(presented, 0);
  EXPECT_EQ(results.seen, std::vector<ShowResult>{ShowResult::Failed});
  EXPECT_TRUE(log.has("not ready"));
}

TEST_F(AdServiceTest, ReadinessCanBeSetPerPlacement) {
  StandInAdService ads;
  // A setting for one placement overrides the mode, which still decides for the others. It works
  // both ways: off under a mode that is ready, and on under "unavailable" below.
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
  std::function<void(ShowResult)> close;
  // The close function is kept so the test can end the video itself, long after show() has
  // returned.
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
  // With a presenter set, the service does not time the video: the 3 seconds are only passed on,
  // and the request stays open until close is called.
  world.step(400);
  EXPECT_TRUE(results.seen.empty()) << "the presenter decides when the video ends";
  close(ShowResult::Skipped);
  // The second close is ignored. The first is not reported from inside the call either, but in the
  // next frame.
  close(ShowResult::Finished);
  EXPECT_TRUE(results.seen.empty());
  world.step();
  EXPECT_EQ(results.seen, std::vector<ShowResult>{ShowResult::Skipped});
}

// Requests are not merged, even for the same placement in the same frame.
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
  // One frame passes so that the request is under way, not merely queued, when the service is
  // destroyed.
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
  for (const Good g :
       {Good{"ready", M::Ready, StandInAdService::kDefaultSeconds},
        Good{"unavailable", M::Unavailable, StandInAdService::kDefaultSeconds},
        Good{"fail", M::Fail, 0}, Good{"skip", M::Skip, 0},
        Good{"finish-after-2.5", M::FinishAfter, 2.5}, Good{"finish-after-0", M::FinishAfter, 0}}) {
    const auto c = StandInAdService::parseMode(g.text);
    EXPECT_EQ(c.mode, g.mode) << g.text;
    EXPECT_DOUBLE_EQ(c.seconds, g.seconds) << g.text;
  }
  // Parsing is strict: case matters, nothing may follow the text or the number, and the seconds
  // must be finite and not negative.
  for (const char* bad : {"", "Ready", "finish-after-", "finish-after--1", "finish-after-2x",
                          "finish-after-nan", "finish-after-inf", "skip "}) {
    try {
      (void)StandInAdService::parseMode(bad);
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const std::invalid_argument& e) {
      // The message must quote the refused text, so that a wrong setting can be recognised from
      // the error alone.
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
    Services::installStandIns({"finish-after-2", true, true});
  }
  // Press and release both come before the step, so a tap takes one frame.
  void tap(float x, float y) {
    world.pointerDown(x, y);
    world.pointerUp(x, y);
    world.step();
  }
  [[nodiscard]] SceneObject* overlay() const { return world.scene().find(AdOverlay::kObjectName); }
  // overlay() is const, but a reference member still gives it non-const access to the world.
  TestWorld& world = ServicesFixture::world;
  AdResults results;
};

TEST_F(AdOverlayTest, TheOverlayCoversTheGameAndItsSkipButtonSkips) {
  SceneObject& gameCanvas = world.scene().createObject("GameCanvas");
  gameCanvas.addComponent<Canvas>();
  SceneObject& play = world.scene().createObject("Play", &gameCanvas);
  // The button fills the screen, so any tap that got through the overlay would count as a click.
  play.addComponent<RectTransform>().stretch();
  play.addComponent<UIImage>();
  int gameClicks = 0;
  play.addComponent<UIButton>().onClick.addListener([&] { ++gameClicks; });

  Services::ads().show("rewardedVideo", results.options());
  ASSERT_NE(overlay(), nullptr);
  world.step();
  EXPECT_EQ(overlay()->findChild("Countdown")->getComponent<UILabel>()->text, "Reward in 2 s");
  // Neither this tap near the top nor the next one in the centre hits the skip button, so both
  // must vanish: no click for the game and no end for the video.
  tap(270, 900);
  tap(270, 480);
  EXPECT_EQ(gameClicks, 0) << "the game behind the video is not touched";
  EXPECT_TRUE(results.seen.empty());
  // The canvas is drawn at half its size, and y counts up from the bottom: the centre is at 480,
  // and 210 pixels lower is 270.
  tap(270, 270);
  EXPECT_EQ(overlay(), nullptr);
  // The overlay goes in the frame of the tap, but the result is delivered one frame later.
  world.step();
  EXPECT_EQ(results.seen, std::vector<ShowResult>{ShowResult::Skipped});
  // The same point as the first tap, now with nothing in front of the button.
  tap(270, 900);
  EXPECT_EQ(gameClicks, 1) << "the game takes the pointer again";
}

TEST_F(AdOverlayTest, TheCountdownRunsOnRealTimeAndFinishes) {
  // Scaled game time stands still, so only a countdown on real time can move. The scale is global
  // and is put back at the end for the tests that follow.
  Time::setTimeScale(0);
  Services::ads().show("rewardedVideo", results.options());
  world.step(1, 1.2f);
  // Of 2 s, 1.2 s have passed. The remaining 0.8 s is shown rounded up, so the label does not read
  // 0 while the video still runs.
  EXPECT_EQ(overlay()->findChild("Countdown")->getComponent<UILabel>()->text, "Reward in 1 s");
  // In total 2.2 s have passed, which is beyond the end; the overlay closes in this frame and the
  // result follows in the next.
  world.step(1, 1.0f);
  EXPECT_EQ(overlay(), nullptr);
  world.step();
  EXPECT_EQ(results.seen, std::vector<ShowResult>{ShowResult::Finished});
  Time::setTimeScale(1);
}

TEST_F(AdOverlayTest, AnOverlayTakenDownByTheSceneCountsAsSkipped) {
  Services::ads().show("rewardedVideo", results.options());
  world.step();
  // No button was pressed and the time was not up, yet the caller must get an answer, or it would
  // wait for ever.
  world.scene().destroy(*overlay());
  world.step(3);
  EXPECT_EQ(results.seen, std::vector<ShowResult>{ShowResult::Skipped});
}

class AnalyticsTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Process id and test name together keep tests that run in parallel out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("brickwave-analytics-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    DataFolder::setPath((dir / "data").string());
  }
  void TearDown() override {
    DataFolder::setPath({});
    fs::remove_all(dir);
    ServicesFixture::TearDown();
  }
  // A line that is not valid JSON makes parse throw and fails the test. A file that does not exist
  // gives an empty list.
  [[nodiscard]] std::vector<nlohmann::json> lines() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  fs::path dir;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInTheDataFolder) {
  AnalyticsService& analytics = Services::analytics();
  analytics.customEvent("gameOver", {{"level", "7"}});
  // Puts the two events in different frames, so that the frame numbers compared below differ by
  // exactly one.
  world.step();
  analytics.customEvent("userReplay", {{"playNum", "1"}});
  // The file is read while the service is still alive, so an event must be in the file once
  // customEvent returns and not wait in a buffer.
  const auto events = lines();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "gameOver");
  EXPECT_EQ(events[0]["data"], nlohmann::json({{"level", "7"}}));
  EXPECT_EQ(events[1]["event"], "userReplay");
  EXPECT_EQ(events[1]["data"]["playNum"], "1") << "values are text";
  EXPECT_EQ(events[1]["frame"].get<uint64_t>(), events[0]["frame"].get<uint64_t>() + 1);
}

TEST_F(AnalyticsTest, AwkwardTextStaysOneValidLineWithKeysInOrder) {
  JsonLinesAnalytics analytics;
  // Puts the hard cases into one event: quotes and line breaks in the name and values, a byte that
  // is not UTF-8, and a key given twice.
  analytics.customEvent(
      "odd \"name\"\n",
      {{"z", "line\nbreak"}, {"a", "bad \xff utf8"}, {"quote", "\"}{"}, {"z", "again"}});
  const auto events = lines();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "odd \"name\"\n");
  const auto& data = events[0]["data"];
  // For a repeated key the last value wins.
  EXPECT_EQ(data["z"], "again");
  // The invalid byte was replaced by U+FFFD, which is EF BF BD in UTF-8; the rest of the text is
  // kept.
  EXPECT_EQ(data["a"], "bad \xEF\xBF\xBD utf8");
  EXPECT_EQ(data["quote"], "\"}{");
  // nlohmann::json sorts object keys when it parses, so the order can only be seen in the raw
  // line.
  std::ifstream in(dir / "data" / "analytics.jsonl");
  std::string raw;
  std::getline(in, raw);
  EXPECT_LT(raw.find("\"z\""), raw.find("\"a\"")) << "keys keep the order given";
}

TEST_F(AnalyticsTest, FailuresAreLoggedNeverThrown) {
  JsonLinesAnalytics analytics;
  analytics.customEvent("", {{"k", "v"}});
  EXPECT_TRUE(log.has("without a name"));
  // A folder stands where the file should be, so opening it for append fails.
  fs::create_directories(dir / "blocked");
  JsonLinesAnalytics intoADirectory((dir / "blocked").string());
  EXPECT_NO_THROW(intoADirectory.customEvent("gameOver", {{"level", "1"}}));
  EXPECT_TRUE(log.has("cannot append"));
  // The nameless event was dropped, not written in part.
  EXPECT_TRUE(lines().empty());
}

TEST_F(AnalyticsTest, TheSdkIsOnlyInitialisedOnce) {
  AnalyticsService& analytics = Services::analytics();
  EXPECT_FALSE(analytics.isSdkInitialized());
  analytics.initializeSdk();
  analytics.initializeSdk();
  EXPECT_TRUE(analytics.isSdkInitialized());
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Analytics SDK initialised"), 1);
}

using SocialSdkTest = ServicesFixture;

TEST_F(SocialSdkTest, InitCompletesOnALaterFrameAndActivationFollows) {
  StandInSocialSdk sdk;
  // The menu's start-up call.
  auto startUp = [&] {
    if (sdk.isInitialized()) {
      sdk.activateApp();
    } else {
      sdk.init([&] { sdk.activateApp(); });
    }
  };
  startUp();
  EXPECT_FALSE(sdk.isInitialized());
  EXPECT_EQ(sdk.activationCount(), 0);
  // One frame short of the set number nothing may have completed; the next step is exactly the one
  // that completes it.
  world.step(StandInSocialSdk::kInitFrames - 1);
  EXPECT_FALSE(sdk.isInitialized());
  world.step();
  EXPECT_TRUE(sdk.isInitialized());
  EXPECT_EQ(sdk.activationCount(), 1);
  startUp();
  EXPECT_EQ(sdk.activationCount(), 2) << "an initialised SDK reports at once";
  EXPECT_TRUE(log.has("app activation reported"));
}

TEST_F(SocialSdkTest, InitTwiceWhilePendingCompletesBothOnce) {
  StandInSocialSdk sdk;
  int first = 0, second = 0;
  sdk.init([&] { ++first; });
  // A second init while the first is pending must not lose either callback or run one twice.
  sdk.init([&] { ++second; });
  world.step(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(SocialSdkTest, PendingInitOfAGoneSdkIsDropped) {
  int done = 0;
  auto sdk = std::make_unique<StandInSocialSdk>();
  sdk->init([&] { ++done; });
  // The SDK goes while its init is pending. The frames after that must not call back on its
  // behalf.
  sdk.reset();
  world.step(5);
  EXPECT_EQ(done, 0);
}

struct SpawnLog {
  std::vector<std::vector<std::string>> calls;
  bool result = true;
  // The function refers to this log, which must outlive any opener that uses it.
  SystemLinkOpener::Spawn spawn() {
    return [this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return result;
    };
  }
};

using LinkOpenerTest = ServicesFixture;

TEST_F(LinkOpenerTest, OnlyPlainHttpsLinksAreOpened) {
  // Entries break different rules: a lower-case https scheme with both slashes, a host that is
  // present and well formed, no user part, digits for a port, and only printable ASCII without
  // spaces.
  for (const char* bad : {"http://example.com/",
                          "HTTPS://example.com/",
                          "Https://example.com",
                          "javascript:alert(1)",
                          "file:///etc/passwd",
                          "xdg-open",
                          "",
                          "https:",
                          "https://",
                          "https:///path",
                          "https:example.com",
                          " https://example.com",
                          "https://exa mple.com/",
                          "https://example.com/a\tb",
                          "https://example.com/\n",
                          "https://example.com/\x7f",
                          "https://ex\xc3\xa4mple.com/",
                          "https://user@example.com/",
                          "https://example.com:80x/",
                          "https://example.com:/",
                          "https://ex;ample.com/",
                          "https://-example.com/",
                          "https://.com/"}) {
    SpawnLog spawned;
    SystemLinkOpener opener(spawned.spawn());
    EXPECT_FALSE(opener.openURL(bad)) << bad;
    // Returning false is not enough: no program may have been started either.
    EXPECT_TRUE(spawned.calls.empty()) << bad;
    EXPECT_TRUE(SystemLinkOpener::refusal(bad).has_value()) << bad;
  }
  const std::string tooLong =
      "https://example.com/" + std::string(SystemLinkOpener::kMaxLength, 'a');
  // The temporary log lives until the end of the full statement, so it still exists while openURL
  // runs.
  EXPECT_FALSE(SystemLinkOpener(SpawnLog{}.spawn()).openURL(tooLong));
  EXPECT_TRUE(log.has("refused"));
}

TEST_F(LinkOpenerTest, TheLinkIsOneArgumentOfXdgOpenExactlyAsGiven) {
  // Shell characters are allowed after the host. The link travels as one argument and no shell
  // reads it, so it must arrive unchanged.
  for (const char* good : {"https://play.google.com/store/apps/details?id=com.example.game",
                           "https://example.com:8443/a?b=c#d", "https://example.com",
                           "https://example.com/$(touch%20x);`id`|&&'\"*"}) {
    SpawnLog spawned;
    SystemLinkOpener opener(spawned.spawn());
    EXPECT_TRUE(opener.openURL(good)) << good;
    ASSERT_EQ(spawned.calls.size(), 1u);
    EXPECT_EQ(spawned.calls[0], (std::vector<std::string>{"xdg-open", good}));
  }
}

TEST_F(LinkOpenerTest, ASpawnThatFailsIsReported) {
  SpawnLog spawned;
  // A link that passes the checks can still fail to open; the caller then gets false and the log
  // says why.
  spawned.result = false;
  EXPECT_FALSE(SystemLinkOpener(spawned.spawn()).openURL("https://example.com/"));
  EXPECT_TRUE(log.has("could not start"));
}

// The real spawn: shell syntax in an argument reaches the program untouched.
TEST_F(LinkOpenerTest, SpawningPassesArgumentsWithoutAShell) {
  const fs::path dir = fs::temp_directory_path() / ("brickwave-spawn-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Through a shell the space would split this path, and touch would make a file named "a"
  // instead.
  const fs::path literal = dir / "a b;touch c";
  ASSERT_TRUE(SystemLinkOpener::spawnDetached({"touch", literal.string()}));
  // The program is detached and cannot be waited for, so the test polls for its file, for up to
  // 1000 times 10 ms.
  for (int i = 0; i < 1000 && !fs::exists(literal); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(fs::exists(literal));
  EXPECT_FALSE(fs::exists(dir / "a"));
  EXPECT_FALSE(fs::exists(dir / "c"));
  // Although the child is detached, a program that cannot be started must be reported to the
  // caller.
  EXPECT_FALSE(SystemLinkOpener::spawnDetached({"brickwave-no-such-program"}));
  fs::remove_all(dir);
}

using ServicesRegistryTest = ServicesFixture;

TEST_F(ServicesRegistryTest, HeadlessDefaultsNeverOpenAnythingOrSeeANetwork) {
  // The default opener reports success but only logs the command it would have run.
  EXPECT_TRUE(Services::linkOpener().openURL("https://example.com/"));
  EXPECT_TRUE(log.has("would run xdg-open \"https://example.com/\""));
  EXPECT_FALSE(Services::network().isReachable());
  Services::installStandIns({"fail", true});
  // Ready and failing go together: "fail" accepts the request and then reports Failed, unlike
  // "unavailable".
  EXPECT_TRUE(Services::ads().isReady("rewardedVideo"));
  AdResults results;
  Services::ads().show("rewardedVideo", results.options());
  world.step();
  EXPECT_EQ(results.seen, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(ServicesRegistryTest, ABadAdsModeInstallsNothing) {
  Services::setAds(std::make_unique<StandInAdService>(StandInAdService::parseMode("skip")));
  // The address is kept to show that the same service is still installed after the throw: the mode
  // has to be checked before anything is replaced.
  AdService* before = &Services::ads();
  EXPECT_THROW(Services::installStandIns({"sometimes", true}), std::invalid_argument);
  EXPECT_EQ(&Services::ads(), before);
}

// A loopback HTTP server that answers every request with one fixed response,
// then stops by itself after `count` requests or when destroyed.
class LoopbackServer {
 public:
  LoopbackServer(std::string response, int count) : m_response(std::move(response)) {
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so the system picks a free one, and getsockname reads back which.
    // Test runs side by side do not clash.
    bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(m_listen, 4);
    socklen_t len = sizeof addr;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last, once the socket is listening. A client may connect before the thread accepts,
    // since the connection waits in the backlog.
    m_thread = std::thread([this, count] { serve(count); });
  }
  ~LoopbackServer() {
    // The flag ends the loop, join waits for it, and only then is the socket closed, so the thread
    // does not poll a closed descriptor.
    m_stop = true;
    m_thread.join();
    close(m_listen);
  }
  [[nodiscard]] std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  // Read it only after the response has arrived: the server thread stores the request before it
  // starts to answer.
  [[nodiscard]] std::string lastRequest() const { return m_request; }

  static std::string reply(int status, const std::string& body) {
    // Content-Length is computed from the body, so replies of any size are well formed, and the
    // client is told not to reuse the connection.
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
  }

 private:
  void serve(int count) {
    for (int served = 0; served < count && !m_stop;) {
      pollfd p{m_listen, POLLIN, 0};
      // Waits at most 50 ms at a time, so the stop flag is seen even if no client connects. A
      // timeout does not count as a served request.
      if (poll(&p, 1, 50) <= 0) continue;
      const int c = accept(m_listen, nullptr, nullptr);
      if (c < 0) continue;
      std::string request;
      char buf[1024];
      // A request may arrive in pieces. The blank line ends the header, and the GET requests used
      // here have no body after it.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      m_request = request;
      for (size_t sent = 0; sent < m_response.size();) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL matters when the
        // client hangs up early: without it, SIGPIPE would end the whole test process.
        const ssize_t n = send(c, m_response.data() + sent, m_response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      close(c);
      ++served;
    }
  }
  std::string m_response;
  int m_listen = -1;
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::string m_request;
  std::thread m_thread;
};

class WebRequestTest : public ServicesFixture {
 protected:
  // Waits (bounded) for the worker to hand its result to the main thread; the
  // result must not be visible before the frame that runs the posted work.
  void deliver(const std::shared_ptr<WebRequest>& request) {
    // At most 2000 times 5 ms. It waits for posted work without running it, so the next check can
    // show that the finished result is still hidden.
    for (int i = 0; i < 2000 && !MainThread::hasPending(); ++i) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(MainThread::hasPending()) << "the worker never finished";
    EXPECT_FALSE(request->isDone()) << "visible before the main thread took it";
    world.step();
    EXPECT_TRUE(request->isDone());
  }
};

TEST_F(WebRequestTest, JsonBodyArrivesOnTheMainThread) {
  const std::string body = R"({"willShow": true})";
  LoopbackServer server(LoopbackServer::reply(200, body), 1);
  auto request = WebRequest::get(server.url("/config.json"));
  int callbacks = 0;
  request->send([&](const WebRequest& r) {
    ++callbacks;
    EXPECT_EQ(r.text(), body);
  });
  deliver(request);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), body);
  EXPECT_TRUE(request->error().empty());
  EXPECT_FALSE(request->isNetworkError());
  EXPECT_FALSE(request->isHttpError());
  // Searching backwards from position 0 matches only at the start, so this checks how the request
  // begins.
  EXPECT_EQ(server.lastRequest().rfind("GET /config.json HTTP/1.1\r\n", 0), 0u);
}

TEST_F(WebRequestTest, ServerErrorsAndRefusedConnectionsAreReportedAsSuch) {
  {
    LoopbackServer server(LoopbackServer::reply(404, "{}"), 1);
    auto request = WebRequest::get(server.url("/missing"));
    request->send();
    deliver(request);
    // A 404 is an answer, so it is an HTTP error with a code; a network error, as below, means no
    // usable answer and code 0.
    EXPECT_TRUE(request->isHttpError());
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_EQ(request->responseCode(), 404);
    EXPECT_EQ(request->error(), "HTTP error 404");
  }
  std::string closedUrl;
  {
    // Serves nothing; it only finds a free port. At the end of the block the socket is closed, and
    // the URL then points at a port where nobody listens.
    LoopbackServer gone(LoopbackServer::reply(200, "{}"), 0);
    closedUrl = gone.url("/");
  }
  auto refused = WebRequest::get(closedUrl);
  refused->send();
  deliver(refused);
  EXPECT_TRUE(refused->isNetworkError());
  EXPECT_FALSE(refused->error().empty());
  EXPECT_EQ(refused->responseCode(), 0);
}

TEST_F(WebRequestTest, OversizedBodiesAndOtherSchemesAreRefused) {
  // One byte more than a body may have.
  LoopbackServer server(LoopbackServer::reply(200, std::string(WebRequest::kMaxBodyBytes + 1, 'x')),
                        1);
  auto big = WebRequest::get(server.url("/big"));
  big->send();
  deliver(big);
  // Counts as a network error although the server answered with 200, and no part of the body is
  // handed out.
  EXPECT_TRUE(big->isNetworkError());
  EXPECT_NE(big->error().find("larger than"), std::string::npos) << big->error();
  EXPECT_TRUE(big->text().empty());
  auto file = WebRequest::get("file:///etc/hostname");
  // A refused scheme is still reported through the main thread in a later frame, so callers need
  // only one path for errors.
  file->send();
  deliver(file);
  EXPECT_TRUE(file->isNetworkError());
  EXPECT_TRUE(file->text().empty());
}

struct Fetching : Component {
  std::string url;
  std::string text;
  bool finished = false;
  FrameTask run() {
    auto request = WebRequest::get(url);
    request->send();
    // The task sleeps here until the request is done. Its local pointer keeps the request alive
    // meanwhile.
    co_await request->completion();
    text = request->text();
    finished = true;
  }
};

TEST_F(WebRequestTest, AFrameTaskWaitsForTheResponse) {
  // Replaces the network for all requests in the process, so it has to be removed again
  // afterwards.
  WebRequest::setFetcher([](const std::string& url) {
    return WebRequest::Response{200, "fetched " + url, {}, false};
  });
  auto& fetching = world.scene().createObject("fetch").addComponent<Fetching>();
  fetching.url = "https://example.com/c.json";
  fetching.startTask(fetching.run());
  EXPECT_FALSE(fetching.finished);
  // The worker thread finishes at its own pace, so frames are stepped until the task has resumed,
  // up to a limit.
  for (int i = 0; i < 2000 && !fetching.finished; ++i) {
    world.step();
    std::this_thread::sleep_for(1ms);
  }
  WebRequest::setFetcher({});
  EXPECT_TRUE(fetching.finished);
  EXPECT_EQ(fetching.text, "fetched https://example.com/c.json");
}

TEST_F(WebRequestTest, AFetcherThatThrowsIsANetworkError) {
  WebRequest::setFetcher([](const std::string&) -> WebRequest::Response {
    throw std::runtime_error("no route to the configuration host");
  });
  auto request = WebRequest::get("https://example.com/c.json");
  request->send();
  // Taken out before the worker need have run, so the request must have picked up its fetcher in
  // send().
  WebRequest::setFetcher({});
  deliver(request);
  EXPECT_TRUE(request->isNetworkError());
  // The text of the exception becomes the error of the request; the exception itself does not
  // leave the worker.
  EXPECT_EQ(request->error(), "no route to the configuration host");
}

using VibratorTest = ServicesFixture;

TEST_F(VibratorTest, CallsAreCountedAndBadArgumentsRefused) {
  VibratorStandIn v;
  v.vibrate(40);
  EXPECT_EQ(v.lastMilliseconds(), 40);
  // Waits and buzzes take turns, starting with a wait: 0 off, 100 on, 50 off, 200 on. The on parts
  // add up to 300.
  const std::vector<long> pattern{0, 100, 50, 200};
  v.vibrate(pattern, -1);
  EXPECT_EQ(v.lastMilliseconds(), 300) << "the on parts of the pattern";
  v.vibrate();
  v.cancel();
  EXPECT_EQ(v.vibrateCount(), 3);
  EXPECT_EQ(v.cancelCount(), 1);
  // None of these may count: a negative length, a repeat index of 4 where the last is 3, an index
  // below the -1 that means no repeat, and a negative part in a pattern.
  v.vibrate(-5);
  v.vibrate(pattern, 4);
  v.vibrate(pattern, -2);
  v.vibrate(std::vector<long>{10, -1}, 0);
  EXPECT_EQ(v.vibrateCount(), 3);
  EXPECT_TRUE(log.has("refused"));
  EXPECT_TRUE(log.has("vibrate 40 ms"));
}

class VideoPlayerTest : public ServicesFixture {
 protected:
  // The base is built before this initialiser runs, so the world already exists. The scene owns
  // the player.
  VideoPlayer& player = world.scene().createObject("vid").addComponent<VideoPlayer>();
  int finished = 0;
  void SetUp() override {
    ServicesFixture::SetUp();
    player.setClip({"promo", 1.0});
    player.setFinishedCallback([this](VideoPlayer&) { ++finished; });
  }
};

TEST_F(VideoPlayerTest, PlaysInRealTimeAndReportsTheEndOnce) {
  Time::setTimeScale(0);  // a paused game does not hold the video
  player.play();
  world.step(1, 0.5f);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_DOUBLE_EQ(player.time(), 0.5);
  // Reaches 1.1 s of a 1 s clip, so the end falls in this frame.
  world.step(1, 0.6f);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(finished, 1);
  world.step(5, 1.0f);
  EXPECT_EQ(finished, 1);
  Time::setTimeScale(1);
}

TEST_F(VideoPlayerTest, LoopingStartsOverAndStopEndsSilently) {
  player.setLooping(true);
  player.play();
  world.step();
  // Five frames of 0.5 s are 2.5 s, in which a looping clip of 1 s reaches its end twice. The
  // callback runs at each end, not only when playing stops.
  world.step(5, 0.5f);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(player.isPlaying());
  // Stopping by hand is not an end, so the count stays at 2.
  player.stop();
  world.step(5, 0.5f);
  EXPECT_EQ(finished, 2);
  player.setClip({"empty", 0});
  player.play();
  EXPECT_FALSE(player.isPlaying()) << "a clip without length does not play";
}

TEST_F(VideoPlayerTest, PlayFromAnEarlierUpdateStartsCountingInTheNextFrame) {
  struct Starter : Component {
    Ref<VideoPlayer> target;
    void update() override {
      if (target && !target->isPlaying()) target->play();
    }
  };
  // Created before the second player, so its update runs first in a frame and play() comes before
  // that player's own update.
  auto& starter = world.scene().createObject("starter").addComponent<Starter>();
  auto& later = world.scene().createObject("vid2").addComponent<VideoPlayer>();
  later.setClip({"promo", 1.0});
  starter.target = later;
  world.step(1, 0.25f);
  EXPECT_TRUE(later.isPlaying());
  // The player does update in the frame it was started in, but must not count time from before
  // play(); otherwise it would stand at 0.25 already.
  EXPECT_DOUBLE_EQ(later.time(), 0.0);
  world.step(1, 0.25f);
  EXPECT_DOUBLE_EQ(later.time(), 0.25);
}

}  // namespace
