/*
 * Runs the cross-promotion panel against a local HTTP server and checks whether it shows, what it
 * logs and which clip it plays. A test builds a panel with a configuration address, then steps
 * frames while a worker fetches the document, until the panel stops asking. Services, posted
 * main-thread calls, the last JSON result and the random source are shared by the whole process,
 * so the fixture resets the first three and the clip test seeds the last itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/Services.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Animator.h"
#include "services/CrossPromotionVideo.h"
#include "services/JsonRequest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace std::chrono_literals;

VideoClip clip(const char* name) {
  VideoClip c;
  c.name = name;
  c.length = 2;
  return c;
}

// A panel with its animator and player and no buttons, on a network that reads as reachable.
class CrossPromotionVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Calls still queued from earlier work run now, so they cannot land in this test's first
    // frame.
    MainThread::runPosted();
    Services::reset();
    Services::setNetwork(
        std::make_unique<NetworkReachability>(NetworkReachability::Status::ViaLocalAreaNetwork));
    JsonRequest::resetRequestResult();
  }
  void TearDown() override {
    Services::reset();
    // The world is a fixture member and outlives TearDown, so calls run here still find the scene
    // in place.
    MainThread::runPosted();
  }

  CrossPromotionVideo& panel(const std::string& configUrl) {
    world.scene().beginBatch();
    auto& p = world.scene().createObject("CrossPromotion").addComponent<CrossPromotionVideo>();
    SceneObject& screen = world.scene().createObject("Screen", &p.sceneObject());
    Animator& anim = screen.addComponent<Animator>();
    anim.addShowHide();
    // The animator sits on the child screen, so hiding the panel deactivates that child and not
    // the object that carries the component.
    p.anim = anim;
    p.vid = screen.addComponent<VideoPlayer>();
    p.firstAppClip = clip("first");
    p.secondAppClip = clip("second");
    p.firstAppLink = "https://example.com/store?id=first";
    p.secondAppLink = "https://example.com/store?id=second";
    p.configUrl = configUrl;
    // Short enough that the 3000 ms server delay used below is ten times over it.
    p.configTimeoutSeconds = 0.3;
    world.scene().endBatch();
    return p;
  }
  // Frames until the fetch is answered, giving the worker real time in between.
  void settle(const CrossPromotionVideo& p) {
    // The fetch begins in the first frame, so without this step the loop would see nothing being
    // asked and end at once. The loop then allows at least 4 seconds of real time, well past the
    // 0.3 second time-out. A failed assertion here leaves only this helper; the calling test goes
    // on.
    world.step();
    for (int i = 0; i < 4000 && p.isAskingConfig(); ++i) {
      std::this_thread::sleep_for(1ms);
      world.step();
    }
    ASSERT_FALSE(p.isAskingConfig()) << "the fetch never ended";
  }

  TestWorld world;
};

// What the first frame's fetch leads to: only a real "willShow" flag is obeyed; an error
// status, a body that is not JSON, a document without the flag, a server too slow for the
// time-out and no server at all each leave the default, showing the panel.
TEST_F(CrossPromotionVideoTest, TheFetchedFlagIsObeyedAndEveryFailureLeavesTheDefault) {
  // Most failure rows carry a false flag in some form, so obeying it by mistake would hide the
  // panel and fail the row. The server error, for example, has a valid body that only its status
  // rules out, and the string "false" must not be taken as a bool.
  const struct {
    const char* name;
    std::string response;
    std::chrono::milliseconds delay;
    bool shown;
  } cases[] = {
      {"willShow true", LoopbackServer::reply(200, R"({"willShow": true})"), 0ms, true},
      {"willShow false", LoopbackServer::reply(200, R"({"willShow": false})"), 0ms, false},
      {"no flag", LoopbackServer::reply(200, R"({"show": false})"), 0ms, true},
      {"flag not a bool", LoopbackServer::reply(200, R"({"willShow": "false"})"), 0ms, true},
      {"not JSON", LoopbackServer::reply(200, R"({"willShow": fal)"), 0ms, true},
      {"server error", LoopbackServer::reply(500, R"({"willShow": false})"), 0ms, true},
      {"too slow", LoopbackServer::reply(200, R"({"willShow": false})"), 3000ms, true},
  };
  for (const auto& c : cases) {
    LoopbackServer server(c.response, 1, c.delay);
    CrossPromotionVideo& p = panel(server.url("/cross.json"));
    EXPECT_FALSE(p.isShowing()) << c.name << ": shown before the answer";
    settle(p);
    EXPECT_EQ(p.isShowing(), c.shown) << c.name;
    EXPECT_EQ(p.anim->sceneObject().activeSelf(), c.shown) << c.name;
    EXPECT_EQ(server.lastRequest().rfind("GET /cross.json ", 0), 0u) << c.name;
    world.scene().destroy(p.sceneObject());
  }
  CrossPromotionVideo& absent = panel(LoopbackServer::closedUrl("/cross.json"));
  settle(absent);
  EXPECT_TRUE(absent.isShowing()) << "no server";
}

// A hostile server: documents nested 20,000 and 200,000 deep (which crashed the game), a
// long body of raw control bytes inside a string, and a body over the size the configuration
// may take. None is parsed, the panel shows, and the log quotes a short, escaped excerpt.
TEST_F(CrossPromotionVideoTest, HostileBodiesLeaveTheDefaultAndAreLoggedShortAndEscaped) {
  // This body is 40,000 bytes, small enough to pass the size cap and be refused for its depth. The
  // deeper one is 400,000 bytes and is refused for its size before depth matters. In the last body
  // the padding alone equals the cap, so the text around it takes the whole just over.
  const std::string deep = std::string(20'000, '[') + std::string(20'000, ']');
  const std::string deeper = std::string(200'000, '[') + std::string(200'000, ']');
  const std::string raw =
      "{\"willShow\": false, \"x\": \"" + std::string(3'900'000, '\x1b') + "\"}";
  const std::string large =
      "{\"willShow\": false, \"pad\": \"" + std::string(JsonRequest::kMaxBodyBytes, 'x') + "\"}";
  const struct {
    const char* name;
    std::string body;
    const char* why;
  } cases[] = {
      {"nested 20,000 deep", deep, "more than 64 deep"},
      {"400 KB nested 200,000 deep", deeper, "bytes, more than"},
      {"3.9 MB of escape bytes", raw, "bytes, more than"},
      {"over the size cap", large, "bytes, more than"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    // The sink writes into this iteration's lines, so the previous one has to be put back before
    // they go out of scope.
    const Log::Sink previous =
        Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    LoopbackServer server(LoopbackServer::reply(200, c.body), 1);
    CrossPromotionVideo& p = panel(server.url("/cross.json"));
    settle(p);
    (void)Log::setSink(previous);
    EXPECT_TRUE(p.isShowing()) << c.name;
    bool told = false;
    for (const std::string& line : lines) {
      EXPECT_LT(line.size(), 400u) << c.name << ": a log line quotes the body at length";
      EXPECT_EQ(line.find('\x1b'), std::string::npos) << c.name << ": a raw escape byte logged";
      told = told || line.find(c.why) != std::string::npos;
    }
    EXPECT_TRUE(told) << c.name;
    world.scene().destroy(p.sceneObject());
  }
}

TEST_F(CrossPromotionVideoTest, AGoodDocumentIsKeptAsTheLastResult) {
  LoopbackServer server(LoopbackServer::reply(200, R"({"willShow": true, "v": 2})"), 1);
  settle(panel(server.url("/c.json")));
  // The fallback of 0 stands for a missing field, so reading 2 shows that the fetched document was
  // kept.
  EXPECT_EQ(JsonRequest::requestResult().value("v", 0), 2);
  LoopbackServer broken(LoopbackServer::reply(200, "nonsense"), 1);
  settle(panel(broken.url("/c.json")));
  EXPECT_EQ(JsonRequest::requestResult().value("v", 0), 2) << "a broken reply replaced it";
}

TEST_F(CrossPromotionVideoTest, WithoutANetworkOrAnAddressThePanelShowsWithoutAsking) {
  LoopbackServer server(LoopbackServer::reply(200, R"({"willShow": false})"), 1);
  Services::setNetwork(
      std::make_unique<NetworkReachability>(NetworkReachability::Status::NotReachable));
  CrossPromotionVideo& offline = panel(server.url("/c.json"));
  world.step();
  EXPECT_TRUE(offline.isShowing());
  EXPECT_FALSE(offline.isAskingConfig());
  CrossPromotionVideo& plain = panel("");
  world.step();
  EXPECT_TRUE(plain.isShowing());
  // Gives a stray request real time to reach the server before its absence is checked.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(server.lastRequest(), "") << "asked without a network";
}

// The first seed of the game's random source whose first draw of 0..99 is `draw`.
uint64_t seedDrawing(int draw) {
  // Each try reseeds and uses up one draw, so the caller must seed again with the result to get
  // that draw. If no seed fits, the failure is recorded and 0 is returned.
  for (uint64_t s = 1; s < 1'000'000; ++s) {
    Random::seed(s);
    if (Random::range(0, 100) == draw) return s;
  }
  ADD_FAILURE() << "no seed draws " << draw;
  return 0;
}

TEST_F(CrossPromotionVideoTest, TheClipIsDrawnFromTheRandomSourceWithItsAppsLink) {
  CrossPromotionVideo& p = panel("");
  // The two draws sit on either side of the boundary: 49 is the last that picks the first app and
  // 50 the first that picks the second. This relies on startVid making the clip choice with its
  // first draw after seeding.
  const struct {
    int draw;
    const char* clip;
    const std::string& link;
  } cases[] = {{49, "first", p.firstAppLink}, {50, "second", p.secondAppLink}};
  for (const auto& c : cases) {
    Random::seed(seedDrawing(c.draw));
    p.startVid();
    EXPECT_EQ(p.vid->clip().name, c.clip) << "draw " << c.draw;
    EXPECT_EQ(p.link, c.link) << "draw " << c.draw;
    EXPECT_TRUE(p.vid->isPlaying());
  }
  // A fixed seed gives the same count on every run. For 4000 even draws the standard deviation is
  // about 32, so a tolerance of 150 is nearly five deviations.
  Random::seed(7);
  int first = 0;
  for (int i = 0; i < 4000; ++i) {
    p.startVid();
    first += p.link == p.firstAppLink;
  }
  EXPECT_NEAR(first, 2000, 150) << "each app about half of the time";
}

}  // namespace
