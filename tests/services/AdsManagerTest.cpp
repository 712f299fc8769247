#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"
#include "platform/services/StandInAdService.h"
#include "services/AdsManager.h"
#include "services/GameAnalytics.h"
#include "tests/support/TestWorld.h"

namespace {

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // setSink hands back the sink it replaces. The new one captures this fixture, so TearDown must
    // put the old one back before the fixture is destroyed.
    m_oldSink = Log::setSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  void TearDown() override {
    Log::setSink(m_oldSink);
    Services::reset();
  }
  // Services takes ownership, so the returned reference is good only until the ad service is
  // replaced or reset.
  StandInAdService& ads(const std::string& mode) {
    auto s = std::make_unique<StandInAdService>(StandInAdService::parseMode(mode));
    StandInAdService& ref = *s;
    Services::setAds(std::move(s));
    return ref;
  }

  TestWorld world;
  std::vector<std::string> lines;

 private:
  Log::Sink m_oldSink;
};

TEST_F(AdsManagerTest, NoRequestWhileTheVideoIsNotReady) {
  StandInAdService& service = ads("unavailable");
  bool called = false;
  EXPECT_FALSE(AdsManager::showRewardedVideo([&](ShowResult) { called = true; }));
  // Gives a wrongly queued callback some frames in which to show up.
  world.step(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(service.pendingCount(), 0);
}

TEST_F(AdsManagerTest, AReadyVideoReportsItsResultInALaterFrame) {
  ads("skip");
  std::optional<ShowResult> got;
  EXPECT_TRUE(AdsManager::showRewardedVideo([&](ShowResult r) { got = r; }));
  // The callback must not run inside the request itself; the result arrives only through the
  // frames stepped below.
  EXPECT_FALSE(got);
  world.step(2);
  EXPECT_EQ(got, ShowResult::Skipped);
}

TEST_F(AdsManagerTest, EachResultWritesItsLineAndOnlyFinishedEarnsTheReward) {
  const std::vector<std::pair<ShowResult, std::string>> cases = {
      {ShowResult::Failed, "The ad failed to be shown."},
      {ShowResult::Skipped, "The ad was skipped before reaching the end."},
      {ShowResult::Finished, "The ad was successfully shown."}};
  for (const auto& [result, line] : cases) {
    lines.clear();
    EXPECT_EQ(AdsManager::logResult(result), result == ShowResult::Finished) << line;
    EXPECT_EQ(lines, std::vector<std::string>{line});
  }
  lines.clear();
  // A value outside the three known results earns no reward and writes no line.
  EXPECT_FALSE(AdsManager::logResult(static_cast<ShowResult>(7)));
  EXPECT_TRUE(lines.empty());
}

// Turns an event into one text line, such as "gameOver level=7", and appends it to the test's own
// vector, which must outlive any event sent.
class Recorded final : public AnalyticsService {
 public:
  explicit Recorded(std::vector<std::string>& out) : m_out(out) {}
  void initializeSdk() override {}
  [[nodiscard]] bool isSdkInitialized() const override { return true; }
  void customEvent(std::string_view name, const EventData& data) override {
    std::string line(name);
    for (const auto& [k, v] : data) line += " " + k + "=" + v;
    m_out.push_back(line);
  }

 private:
  std::vector<std::string>& m_out;
};

TEST_F(AdsManagerTest, AnalyticsEventsCarryTheirValueAsDecimalText) {
  std::vector<std::string> sent;
  Services::setAnalytics(std::make_unique<Recorded>(sent));
  GameAnalytics::gameOver(7);
  GameAnalytics::userReplay(1);
  EXPECT_EQ(sent, (std::vector<std::string>{"gameOver level=7", "userReplay playNum=1"}));
}

}  // namespace
