/*
 * Checks the services that reach outside the program: opening links, vibrating, and exchanging
 * files. Most link tests give the opener a spawn that only records its arguments, so what would be
 * started can be compared without starting it; one test runs a real program. The vibrator and the
 * file exchange are in-memory versions whose counters, callbacks and log lines are read back. All
 * suites are aliases of one fixture, which resets the services around each test and captures the
 * log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/FileExchange.h"
#include "platform/services/Services.h"
#include "platform/services/SystemLinkOpener.h"
#include "platform/services/VibratorStandIn.h"
#include "tests/platform/ServicesFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Records each argument list and answers with result, which a test sets to false to act out a
// failed start. The function from spawn() holds a pointer to this object, so the object must stay
// alive and in place as long as an opener may call it.
struct SpawnLog {
  std::vector<std::vector<std::string>> calls;
  bool result = true;
  SystemLinkOpener::Spawn spawn() {
    return [this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return result;
    };
  }
};

using LinkOpenerTest = ServicesFixture;

TEST_F(LinkOpenerTest, OnlyPlainHttpsLinksAreOpened) {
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
    EXPECT_TRUE(spawned.calls.empty()) << bad;
    // The static check must agree with openURL, so a caller can learn the reason without an
    // opener.
    EXPECT_TRUE(SystemLinkOpener::refusal(bad).has_value()) << bad;
  }
  // The prefix is 20 characters long, so this link passes the limit by exactly 20 and has nothing
  // else wrong with it.
  const std::string tooLong =
      "https://example.com/" + std::string(SystemLinkOpener::kMaxLength, 'a');
  // The temporary SpawnLog lives until the end of the full expression, which is long enough for
  // the call.
  EXPECT_FALSE(SystemLinkOpener(SpawnLog{}.spawn()).openURL(tooLong));
  EXPECT_TRUE(log.has("refused"));
}

TEST_F(LinkOpenerTest, TheLinkIsOneArgumentOfXdgOpenExactlyAsGiven) {
  // The last link is full of shell syntax and still accepted: it travels as a single argument, so
  // nothing in it is ever interpreted.
  for (const char* good : {"https://play.google.com/store/apps/details?id=com.example.game",
                           "https://example.com:8443/a?b=c#d", "https://example.com",
                           "https://example.com/$(touch%20x);`id`|&&'\"*"}) {
    SpawnLog spawned;
    SystemLinkOpener opener(spawned.spawn());
    EXPECT_TRUE(opener.openURL(good)) << good;
    // This has to stop the test on failure, as the next line indexes the first call.
    ASSERT_EQ(spawned.calls.size(), 1u);
    EXPECT_EQ(spawned.calls[0], (std::vector<std::string>{"xdg-open", good}));
  }
}

TEST_F(LinkOpenerTest, ASpawnThatFailsIsReported) {
  SpawnLog spawned;
  // The link below is a valid one, so the false result can only come from the spawn.
  spawned.result = false;
  EXPECT_FALSE(SystemLinkOpener(spawned.spawn()).openURL("https://example.com/"));
  EXPECT_TRUE(log.has("could not start"));
}

// The real spawn: shell syntax in an argument reaches the program untouched.
TEST_F(LinkOpenerTest, SpawningPassesArgumentsWithoutAShell) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("brickwave-spawn-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A shell would split this at the space and the semicolon and create a file named a instead.
  const fs::path literal = dir / "a b;touch c";
  ASSERT_TRUE(SystemLinkOpener::spawnDetached({"touch", literal.string()}));
  // The program runs on its own after spawnDetached returns, so the file is polled for, up to 1000
  // times 10 ms, about ten seconds.
  for (int i = 0; i < 1000 && !fs::exists(literal); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(fs::exists(literal));
  EXPECT_FALSE(fs::exists(dir / "a"));
  EXPECT_FALSE(fs::exists(dir / "c"));
  // A program that doesn't exist must be reported to the caller, not just fail unseen in the
  // child.
  EXPECT_FALSE(SystemLinkOpener::spawnDetached({"brickwave-no-such-program"}));
  fs::remove_all(dir);
}

using VibratorTest = ServicesFixture;

TEST_F(VibratorTest, CallsAreCountedAndBadArgumentsRefused) {
  VibratorStandIn v;
  v.vibrate(40);
  EXPECT_EQ(v.lastMilliseconds(), 40);
  // The entries alternate between off and on, starting with off: 0 off, 100 on, 50 off, 200 on, so
  // 100 + 200 = 300 ms of vibration.
  const std::vector<long> pattern{0, 100, 50, 200};
  v.vibrate(pattern, -1);
  EXPECT_EQ(v.lastMilliseconds(), 300) << "the on parts of the pattern";
  v.vibrate();
  v.cancel();
  EXPECT_EQ(v.vibrateCount(), 3);
  EXPECT_EQ(v.cancelCount(), 1);
  // Four refusals: a negative time, a repeat index of 4 where the last entry is 3, an index below
  // the -1 accepted above, and a negative entry in the pattern. None of them may raise the count
  // of 3.
  v.vibrate(-5);
  v.vibrate(pattern, 4);
  v.vibrate(pattern, -2);
  v.vibrate(std::vector<long>{10, -1}, 0);
  EXPECT_EQ(v.vibrateCount(), 3);
  EXPECT_TRUE(log.has("refused"));
  EXPECT_TRUE(log.has("vibrate 40 ms"));
}

using FileExchangeTest = ServicesFixture;

// With nothing installed the exchange is the headless one: a file offered stays in memory and is
// what the next pick hands back, at once.
TEST_F(FileExchangeTest, TheHeadlessExchangeHandsBackTheFileOfferedLast) {
  FileExchange& exchange = Services::fileExchange();
  std::vector<std::optional<std::vector<uint8_t>>> picked;
  std::vector<std::string> messages;
  // Each pick appends one entry to both lists, so picked[n] and messages[n] belong to the same
  // call.
  const auto keep = [&](std::optional<std::vector<uint8_t>> bytes, std::string message) {
    picked.push_back(std::move(bytes));
    messages.push_back(std::move(message));
  };
  exchange.pick(keep);
  // No frame is stepped in between: the callback has already run when pick returns.
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_FALSE(picked[0].has_value());
  EXPECT_EQ(messages[0], "Nothing to import: no file was exported in this run");

  EXPECT_TRUE(exchange.offer("first.gd", std::vector<uint8_t>{1, 2}).ok);
  // The second offer takes the place of the first, so the next pick yields three bytes and not
  // two.
  EXPECT_TRUE(exchange.offer("savedGames.gd", std::vector<uint8_t>{3, 4, 5}).ok);
  exchange.pick(keep);
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[1], (std::vector<uint8_t>{3, 4, 5}));
  EXPECT_EQ(messages[1], "Took savedGames.gd exported earlier in this run");

  // One byte over the cap: the offer is still accepted, and only the pick refuses to hand it on.
  EXPECT_TRUE(exchange.offer("big.gd", std::vector<uint8_t>(FileExchange::kMaxPickBytes + 1)).ok);
  exchange.pick(keep);
  ASSERT_EQ(picked.size(), 3u);
  EXPECT_FALSE(picked[2].has_value()) << "pick never hands on more than a save can be";
  EXPECT_TRUE(log.has("kept savedGames.gd (3 bytes) in memory"));
}

}  // namespace
