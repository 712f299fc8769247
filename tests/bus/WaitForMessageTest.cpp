/*
 * Measures in frames how a WaitForMessage task ends: by a matching message, by its time-out in
 * scaled game time, or with the component that runs it. framesUntilDone starts a wait, publishes
 * ahead of a chosen frame and steps the world until the handle reports done. The remaining tests
 * watch the subscriber's records, or await the wait from another task.
 */
#include <gtest/gtest.h>

#include "bus/Deliver.h"
#include "bus/FrameTasks.h"
#include "bus/Publisher.h"
#include "bus/SceneObjectExtension.h"
#include "bus/Subscriber.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using Relay::Publisher;
using Relay::SceneObjectExtension;

struct Host : Component {};

class WaitForMessageTest : public ::testing::Test {
 protected:
  // The time scale is global, so a test that changes it would slow down the ones after it.
  ~WaitForMessageTest() override { Time::setTimeScale(1); }
  // Frames stepped until the wait ends, publishing topic just before frame publishAt.
  int framesUntilDone(float timeout, int publishAt, const char* topic = "StartGame",
                      int maxFrames = 1000) {
    TaskHandle wait = SceneObjectExtension::WaitForMessage(host, "StartGame", timeout);
    for (int frame = 1; frame <= maxFrames; ++frame) {
      // Frames count from 1, so a publishAt of -1 means that nothing is published.
      if (frame == publishAt) Publisher::Publish(topic);
      world.step();
      if (wait.done()) return frame;
    }
    // Stands for a wait that was still running after maxFrames.
    return -1;
  }

  TestWorld world;
  Host& host = world.scene().createObject("host").addComponent<Host>();
};

TEST_F(WaitForMessageTest, EndsAtTheFirstCheckAfterTheMessage) {
  EXPECT_EQ(framesUntilDone(2.0f, 10), 10);
  EXPECT_EQ(framesUntilDone(0.0f, 1), 1);  // a wait lasts at least one frame
}

TEST_F(WaitForMessageTest, EndsAtTheTimeOutOnGameTime) {
  EXPECT_EQ(framesUntilDone(2.0f, -1), 120);  // 2 s at 1/60 s
  // The other topic at frame 30 neither ends the wait nor restarts its time.
  EXPECT_EQ(framesUntilDone(2.0f, 30, "StartLevel"), 120);
}

TEST_F(WaitForMessageTest, ATimeOutOfZeroWaitsOnlyForTheMessage) {
  EXPECT_EQ(framesUntilDone(0.0f, 900), 900);
  // A negative time-out sets no limit either: after 600 frames, 10 s of game time, the wait still
  // runs.
  EXPECT_EQ(framesUntilDone(-1.0f, -1, "StartGame", 600), -1);
}

TEST_F(WaitForMessageTest, DoesNotAdvanceAtTimeScaleZero) {
  Time::setTimeScale(0);
  EXPECT_EQ(framesUntilDone(0.5f, -1, "StartGame", 600), -1);
  Time::setTimeScale(0.5f);
  // At half speed a frame adds 1/120 s, so 0.5 s takes 60 frames instead of 30.
  EXPECT_EQ(framesUntilDone(0.5f, -1), 60);
}

TEST_F(WaitForMessageTest, RemovesItsSubscriptionWhenItEnds) {
  const auto& subscriber = SceneObjectExtension::GetSubscriber(host);
  TaskHandle wait = SceneObjectExtension::WaitForMessage(host, {"StartGame", "StartLevel"}, 0);
  // Two topics share one record, so there is a single handler to remove.
  EXPECT_EQ(subscriber->SubscribeEvents().size(), 1u);
  EXPECT_EQ(Publisher::Publish("StartLevel", 1, true), 1);
  EXPECT_EQ(Publisher::Publish("StartGame"), 1);  // several deliveries count as one
  world.step();
  EXPECT_TRUE(wait.done());
  EXPECT_TRUE(subscriber->SubscribeEvents().empty());
}

TEST_F(WaitForMessageTest, AKilledWaitLeavesNoHandlerBehind) {
  auto subscriber = Relay::Subscriber::Create();
  SceneObject& other = world.scene().createObject("other");
  Host& owner = other.addComponent<Host>();
  // The subscriber is created apart from the scene, so it outlives the destroyed owner and its
  // records can still be inspected.
  owner.startTask(Relay::FrameTasks::WaitForMessage(subscriber, "StartGame", 0));
  EXPECT_EQ(subscriber->SubscribeEvents().size(), 1u);
  world.scene().destroy(other);
  world.step();
  EXPECT_TRUE(subscriber->SubscribeEvents().empty());
  EXPECT_EQ(Publisher::Publish("StartGame"), 0);
  subscriber->Unsubscribe();
}

TEST_F(WaitForMessageTest, ACallerMayAwaitTheWait) {
  bool after = false;
  struct Awaiter {
    static FrameTask run(Host& host, bool& after) {
      co_await SceneObjectExtension::WaitForMessage(host, "StartGame", 0);
      after = true;
    }
  };
  host.startTask(Awaiter::run(host, after));
  world.step(3);
  EXPECT_FALSE(after);
  Publisher::Publish("StartGame");
  // Leaves frames for the inner wait to notice the message and for the outer task to resume after
  // it.
  world.step(2);
  EXPECT_TRUE(after);
}

}  // namespace
