/*
 * Covers subscribing and publishing through the components of scene objects. Components of one
 * object share a single subscriber, held by a RelaySubscriberSceneObject that is added when a
 * subscription first needs it, so muting or unsubscribing through one component also reaches the
 * records of its siblings. Destroying the object ends its subscriptions and the frame tasks its
 * messages started, but only at the end of a frame, so tests step the world before they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus/Deliver.h"
#include "bus/Publisher.h"
#include "bus/RelayPublisherSceneObject.h"
#include "bus/RelaySubscriberSceneObject.h"
#include "bus/SceneObjectExtension.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "tests/support/TestWorld.h"

namespace {

using Relay::Publisher;
using Relay::RelaySubscriberSceneObject;
using Relay::SceneObjectExtension;

struct Listener : Component {
  std::vector<std::string> heard;
};

class SceneObjectTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (SceneObject* o : world.scene().roots()) world.scene().destroy(*o);
    // Destroying only marks the objects; this step removes them and with them their subscribers,
    // so the shared Deliver can be checked for leftovers.
    world.step();
    EXPECT_TRUE(Relay::Deliver::Instance().Subscribers().empty());
  }
  Listener& listenerOn(SceneObject& o) { return o.addComponent<Listener>(); }

  TestWorld world;
  SceneObject& object = world.scene().createObject("listener");
};

TEST_F(SceneObjectTest, ComponentsOfOneObjectShareOneSubscriber) {
  Listener& a = listenerOn(object);
  Listener& b = listenerOn(object);
  EXPECT_EQ(SceneObjectExtension::GetSubscriber(a), SceneObjectExtension::GetSubscriber(b));
  // The second request finds the component that the first one added.
  EXPECT_EQ(object.getComponentsInChildren<RelaySubscriberSceneObject>().size(), 1u);
}

TEST_F(SceneObjectTest, PublishingThroughAComponentAddsNoSubscriber) {
  Listener& a = listenerOn(object);
  SceneObjectExtension::Publish(a, "StartLevel", 2, false);
  EXPECT_EQ(object.getComponent<RelaySubscriberSceneObject>(), nullptr);
}

TEST_F(SceneObjectTest, UnsubscribingOrMutingWithoutSubscriptionsAddsNoSubscriber) {
  Listener& a = listenerOn(object);
  // None of these four calls has a record to act on, so they must not create the subscriber that
  // GetSubscriber would add.
  SceneObjectExtension::Mute(a, "*");
  SceneObjectExtension::Unmute(a, "*");
  SceneObjectExtension::Unsubscribe(a, "StartGame");
  SceneObjectExtension::Unsubscribe(a);
  EXPECT_EQ(object.getComponent<RelaySubscriberSceneObject>(), nullptr);
}

TEST_F(SceneObjectTest, DestroyingTheObjectEndsEverySubscriptionOfItsComponents) {
  Listener& a = listenerOn(object);
  Listener& b = listenerOn(object);
  SceneObjectExtension::Subscribe(a, "StartLevel", [&a](int level, bool) {
    a.heard.push_back("level " + std::to_string(level));
  });
  SceneObjectExtension::SubscribeWithTopic(
      b, "*", [&b](std::string_view topic) { b.heard.push_back(std::string(topic)); });
  SceneObject& other = world.scene().createObject("other");
  Listener& c = listenerOn(other);
  SceneObjectExtension::Subscribe(c, "StartLevel", [&c] { c.heard.push_back("c"); });

  // Three records match: the one of a, the star record of b and the one of c on the other object.
  EXPECT_EQ(Publisher::Publish("StartLevel", 3, false), 3);
  world.scene().destroy(object);
  EXPECT_EQ(Publisher::Publish("StartLevel", 4, false), 3);  // destruction waits for the frame end
  world.step();
  EXPECT_EQ(Publisher::Publish("StartLevel", 5, false), 1);
  EXPECT_EQ(Relay::Deliver::Instance().Subscribers().size(), 1u);
  // The listener on the surviving object heard all three publishes, including the two made before
  // the first object was gone.
  EXPECT_EQ(c.heard.size(), 3u);
}

TEST_F(SceneObjectTest, DisablingTheObjectMutesNothing) {
  Listener& a = listenerOn(object);
  SceneObjectExtension::Subscribe(a, "StartGame", [&a] { a.heard.push_back("game"); });
  object.setActive(false);
  // An inactive object still receives its messages; its subscriptions last until they are removed
  // or the object is destroyed.
  EXPECT_EQ(Publisher::Publish("StartGame"), 1);
}

TEST_F(SceneObjectTest, ExtensionMuteAndUnsubscribeReachTheObjectsSubscriber) {
  Listener& a = listenerOn(object);
  Listener& b = listenerOn(object);
  auto chain = SceneObjectExtension::Subscribe(a, "StartLevel", [] {});
  SceneObjectExtension::Subscribe(b, {"StartGame", "RefreshVictoryScreen"}, [] {});
  SceneObjectExtension::Mute(b, "StartLevel");  // the object's subscriber, a's record
  EXPECT_EQ(Publisher::Publish("StartLevel"), 0);
  SceneObjectExtension::Unmute(a, "StartLevel");
  EXPECT_EQ(Publisher::Publish("StartLevel"), 1);
  // The handle came from a, but b reaches the same subscriber and can therefore remove that
  // record.
  SceneObjectExtension::Unsubscribe(b, chain);
  EXPECT_EQ(Publisher::Publish("StartLevel"), 0);
  SceneObjectExtension::Unsubscribe(a, "StartGame");
  EXPECT_EQ(Publisher::Publish("StartGame"), 0);
  // Both topics were subscribed in one call, yet dropping "StartGame" leaves this one in place.
  EXPECT_EQ(Publisher::Publish("RefreshVictoryScreen"), 1);
  SceneObjectExtension::Unsubscribe(a);
  // No publish is running, so the subscriber leaves the Deliver as soon as its last record is
  // removed.
  EXPECT_TRUE(Relay::Deliver::Instance().Subscribers().empty());
}

// The label is taken by value because the coroutine outlives the call that started it and reads
// the label again after a frame. The log is only referenced, so it must live as long as the task.
FrameTask countFrames(std::vector<std::string>& log, std::string label) {
  log.push_back(label + " started");
  co_await nextFrame();
  log.push_back(label + " resumed");
}

TEST_F(SceneObjectTest, EachMessageStartsAFrameTaskOnTheSubscribingComponent) {
  Listener& a = listenerOn(object);
  SceneObjectExtension::SubscribeAndStartFrameTask(a, "SelectLevelItem", [&a](int level) {
    return countFrames(a.heard, "item " + std::to_string(level));
  });
  SceneObjectExtension::SubscribeWithTopicAndStartFrameTask(
      a, "Start*",
      [&a](std::string_view topic) { return countFrames(a.heard, std::string(topic)); });
  Publisher::Publish("SelectLevelItem", 4);
  Publisher::Publish("SelectLevelItem", 5);
  Publisher::Publish("StartGame");
  // Each task runs up to its first wait inside Publish, so the three "started" entries are there
  // before any frame. The second item message starts a task of its own beside the first instead of
  // replacing it.
  EXPECT_EQ(a.heard,
            (std::vector<std::string>{"item 4 started", "item 5 started", "StartGame started"}));
  EXPECT_EQ(world.scene().tasks().runningCount(), 3u);
  world.step();
  // One frame resumes all three tasks, adding three entries to the three already logged.
  EXPECT_EQ(a.heard.size(), 6u);
  EXPECT_EQ(world.scene().tasks().runningCount(), 0u);
}

// Far longer than the frames the test steps, so only the destruction of the component can end it.
FrameTask waitLong() {
  co_await waitSeconds(100);
}

TEST_F(SceneObjectTest, TasksStartedByMessagesDieWithTheirComponent) {
  Listener& a = listenerOn(object);
  SceneObjectExtension::SubscribeAndStartFrameTask(a, "StartGame", [] { return waitLong(); });
  Publisher::Publish("StartGame");
  world.step();
  // The task outlives an ordinary frame, which shows that the destruction below is what ends it.
  EXPECT_EQ(world.scene().tasks().runningCount(), 1u);
  world.scene().destroy(object);
  world.step();
  EXPECT_EQ(world.scene().tasks().runningCount(), 0u);
}

TEST_F(SceneObjectTest, APublisherComponentPublishesItsTopic) {
  Listener& a = listenerOn(object);
  SceneObjectExtension::Subscribe(a, "StartGame", [&a] { a.heard.push_back("game"); });
  SceneObject& button = world.scene().createObject("button");
  button.addComponent<Relay::RelayPublisherSceneObject>().Publish("StartGame");
  // The sender sits on a different object: messages travel through the shared Deliver and are not
  // tied to the object that publishes them.
  EXPECT_EQ(a.heard, std::vector<std::string>{"game"});
}

}  // namespace
