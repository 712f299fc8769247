/*
 * Exercises the engine through a TestWorld: background scene loading, application events, unknown
 * scene names and the clock. Requests and posted events are made first and take effect in later
 * steps, so the tests step the world before reading results.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SystemClock.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(EngineTest, BackgroundLoadHoldsAtNinetyPercentUntilActivation) {
  TestWorld world;
  int built = 0;
  struct Wake : Component {
    int* woke;
    void awake() override { ++*woke; }
  };
  int woke = 0;
  world.engine().registerScene("MainGame", [&](Scene& s) {
    ++built;
    // The pointer is set after addComponent, which works because awake is held back until the
    // scene is activated.
    s.createObject("GameMonitor").addComponent<Wake>().woke = &woke;
  });
  auto load = world.engine().loadSceneAsync("MainGame");
  load->allowSceneActivation = false;
  // Ten steps are ample for the load, yet the scene is built just once, nothing in it wakes and
  // the old scene stays current until activation is allowed.
  world.step(10);
  EXPECT_EQ(load->progress, 0.9f);  // exactly: the loading scene waits for >= 0.9
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(woke, 0);
  EXPECT_EQ(world.scene().name(), "Test");
  load->allowSceneActivation = true;
  world.step();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(world.scene().name(), "MainGame");
  EXPECT_EQ(woke, 1);
  EXPECT_NE(world.scene().find("GameMonitor"), nullptr);
}

TEST(EngineTest, FocusAndPauseReachActiveComponents) {
  TestWorld world;
  struct App : Component {
    std::vector<std::string> seen;
    void onApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void onApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
  };
  auto& app = world.scene().createObject("app").addComponent<App>();
  world.engine().postPause(true);
  world.engine().postFocus(false);
  world.step();
  // Events arrive in the order they were posted.
  EXPECT_EQ(app.seen, (std::vector<std::string>{"pause", "blur"}));
}

TEST(EngineTest, UnknownSceneNameIsRefused) {
  TestWorld world;
  EXPECT_THROW(world.engine().loadScene("Nowhere"), std::invalid_argument);
}

TEST(EngineTest, WallClockIsInjectableAndSystemClockIsLocalTicks) {
  TestWorld world(5'000'000);
  EXPECT_EQ(Clock::now(), 5'000'000);
  world.clock().advanceSeconds(2);
  // A tick is 100 ns, so two seconds add 20,000,000 to the starting 5,000,000.
  EXPECT_EQ(Clock::now(), 25'000'000);
  // 2020-01-01 is 637134336000000000 ticks; the system clock must be well past it.
  EXPECT_GT(SystemClock().nowTicks(), 637'134'336'000'000'000LL);
}

}  // namespace
