#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/StandInSocialSdk.h"
#include "tests/platform/ServicesFixture.h"
#include "tests/support/InChild.h"

namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders. Leftovers from an earlier run are removed before the path is set.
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
  // Reads the file anew at each call. A line that is not valid JSON makes parse throw and fails
  // the test, and a file that doesn't exist gives an empty list.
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
  // One frame passes between the events, so their frame numbers must differ by exactly one.
  world.step();
  analytics.customEvent("userReplay", {{"playNum", "1"}});
  const auto events = lines();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "gameOver");
  EXPECT_EQ(events[0]["data"], nlohmann::json({{"level", "7"}}));
  EXPECT_EQ(events[1]["event"], "userReplay");
  EXPECT_EQ(events[1]["data"]["playNum"], "1") << "values are text";
  EXPECT_EQ(events[1]["frame"].get<uint64_t>(), events[0]["frame"].get<uint64_t>() + 1);
}

// The name and values hold quotes, line breaks and a byte that is not valid UTF-8. That byte comes
// back as the replacement character U+FFFD, and of the two values for "z" the later one is read.
TEST_F(AnalyticsTest, AwkwardTextStaysOneValidLineWithKeysInOrder) {
  JsonLinesAnalytics analytics;
  analytics.customEvent(
      "odd \"name\"\n",
      {{"z", "line\nbreak"}, {"a", "bad \xff utf8"}, {"quote", "\"}{"}, {"z", "again"}});
  const auto events = lines();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "odd \"name\"\n");
  const auto& data = events[0]["data"];
  EXPECT_EQ(data["z"], "again");
  EXPECT_EQ(data["a"], "bad \xEF\xBF\xBD utf8");
  EXPECT_EQ(data["quote"], "\"}{");
  // The order is checked on the raw text because nlohmann::json sorts the keys of an object when
  // it parses them.
  std::ifstream in(dir / "data" / "analytics.jsonl");
  std::string raw;
  std::getline(in, raw);
  EXPECT_LT(raw.find("\"z\""), raw.find("\"a\"")) << "keys keep the order given";
}

TEST_F(AnalyticsTest, FailuresAreLoggedNeverThrown) {
  JsonLinesAnalytics analytics;
  analytics.customEvent("", {{"k", "v"}});
  EXPECT_TRUE(log.has("without a name"));
  fs::create_directories(dir / "blocked");
  // Opening a directory for appending fails in the file system, which gives a write error without
  // needing special permissions.
  JsonLinesAnalytics intoADirectory((dir / "blocked").string());
  EXPECT_NO_THROW(intoADirectory.customEvent("gameOver", {{"level", "1"}}));
  EXPECT_TRUE(log.has("Analytics: cannot append to \"" + (dir / "blocked").string() +
                      "\": Is a directory"));
  EXPECT_TRUE(lines().empty());
}

// A full disk is logged once, not at every event, and told again only after an event got
// through; a line cut short is taken back, so the file stays readable line by line.
TEST_F(AnalyticsTest, AFullDiskIsLoggedOnceAndLeavesNoCutOffLine) {
  JsonLinesAnalytics analytics;
  analytics.customEvent("gameStart", {{"level", "1"}});
  const std::string file = analytics.path();
  const auto size = static_cast<rlim_t>(fs::file_size(file));
  // The size limit applies to a whole process, so it is set in a child and ends with it. The exit
  // code tells which step failed: 2 for setting a limit, 3 for the first log check, 4 for the
  // last.
  const int status = inChild([&] {
    const std::string told = "Analytics: cannot append to \"" + file + "\": File too large";
    // Ten bytes are too few for another event, so the write stops partway through the line.
    if (!limitFileSize(size + 10)) return 2;
    for (int i = 0; i < 3; ++i) analytics.customEvent("gameOver", {{"level", "1"}});
    if (log.lines != std::vector<std::string>{told}) return 3;
    if (!limitFileSize(RLIM_INFINITY)) return 2;
    // This event gets through, which is what allows the next failure to be logged a second time.
    analytics.customEvent("userReplay", {{"playNum", "1"}});
    if (!limitFileSize(0)) return 2;
    analytics.customEvent("gameOver", {{"level", "2"}});
    return log.lines == std::vector<std::string>{told, told} ? 0 : 4;
  });
  // Going past a file size limit raises a signal that by default ends the process, so a child
  // stopped that way is reported apart from a failed check.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Five events were refused or cut short or written in the child; the parent finds just the two
  // whole ones.
  const auto events = lines();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "gameStart");
  EXPECT_EQ(events[1]["event"], "userReplay");
}

TEST_F(AnalyticsTest, TheSdkIsOnlyInitialisedOnce) {
  AnalyticsService& analytics = Services::analytics();
  EXPECT_FALSE(analytics.isSdkInitialized());
  analytics.initializeSdk();
  analytics.initializeSdk();
  EXPECT_TRUE(analytics.isSdkInitialized());
  // The second call leaves no trace: the log line appears once.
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
  // Stops one frame short of completion, so the next step shows the exact frame on which init
  // finishes.
  world.step(StandInSocialSdk::kInitFrames - 1);
  EXPECT_FALSE(sdk.isInitialized());
  world.step();
  EXPECT_TRUE(sdk.isInitialized());
  EXPECT_EQ(sdk.activationCount(), 1);
  startUp();
  EXPECT_EQ(sdk.activationCount(), 2) << "an initialised SDK reports at once";
  EXPECT_TRUE(log.has("app activation reported"));
}

// A second caller neither restarts the wait nor replaces the first callback.
TEST_F(SocialSdkTest, InitTwiceWhilePendingCompletesBothOnce) {
  StandInSocialSdk sdk;
  int first = 0, second = 0;
  sdk.init([&] { ++first; });
  sdk.init([&] { ++second; });
  world.step(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(SocialSdkTest, PendingInitOfAGoneSdkIsDropped) {
  int done = 0;
  auto sdk = std::make_unique<StandInSocialSdk>();
  sdk->init([&] { ++done; });
  // Destroying the SDK drops its waiting callbacks, so none can run into an owner that has gone
  // with it.
  sdk.reset();
  world.step(5);
  EXPECT_EQ(done, 0);
}

}  // namespace
