/*
 * Pins down what happens when a handler publishes again or changes subscriptions while a message
 * is still being delivered. Adding, removing or muting on the subscriber that is delivering is
 * booked until its outermost delivery ends, while a subscriber that is not delivering changes at
 * once. The Deliver's own list changes only when the outermost publish ends. The tests read all
 * this from the count Publish returns, from captured counters and from the order of log entries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bus/Deliver.h"
#include "bus/Publisher.h"
#include "bus/SubscribeEventOnce.h"
#include "bus/Subscriber.h"
#include "tests/bus/BusFixture.h"

namespace {

using Relay::Publisher;
using Relay::SubscribeEventChain;
using Relay::SubscribeEventOnce;

using ReentrancyTest = BusFixture;

TEST_F(ReentrancyTest, ARecordAddedDuringItsSubscribersDeliveryWaitsForTheNextMessage) {
  auto a = make();
  int added = 0;
  bool subscribed = false;
  a->Subscribe("StartLevel", [&] {
    // The second publish runs this handler again, and without the flag it would add a third
    // record.
    if (subscribed) return;
    subscribed = true;
    a->Subscribe("StartLevel", [&] { ++added; });
  });
  EXPECT_EQ(Publisher::Publish("StartLevel"), 1);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(a->SubscribeEvents().size(), 2u);
  EXPECT_EQ(Publisher::Publish("StartLevel"), 2);
  EXPECT_EQ(added, 1);
}

TEST_F(ReentrancyTest, ARecordThatUnsubscribesItselfStillGetsTheNestedRepublish) {
  auto a = make();
  int runs = 0;
  SubscribeEventChain self;
  // The handle exists only once Subscribe has returned, so the handler has to capture it by
  // reference and may read it only when a message arrives.
  self = a->Subscribe("T", [&] {
    ++runs;
    // Ends the recursion: the nested run is number 2 and must not publish again.
    if (runs > 1) return;
    a->Unsubscribe(self);
    EXPECT_EQ(Publisher::Publish("T"), 1);  // booked: still there for the nested publish
  });
  Publisher::Publish("T");
  EXPECT_EQ(runs, 2);
  self = {};  // the handler captured the handle by reference: no cycle to break
  EXPECT_EQ(Publisher::Publish("T"), 0);
  EXPECT_EQ(runs, 2);
}

TEST_F(ReentrancyTest, AOnceRecordRepublishingFromItsHandlerRunsTwiceThenNeverAgain) {
  auto a = make();
  int depth = 0;
  int runs = 0;
  SubscribeEventOnce::Once(a->Subscribe("T", [&] {
    ++runs;
    // Only the outer run publishes: it raises depth to 1, the nested run raises it to 2 and falls
    // through. The once record is still in place for the nested publish, so runs reaches 2, yet
    // the outer publish returns 1 because it counts its own deliveries alone.
    if (++depth == 1) Publisher::Publish("T");
    --depth;
  }));
  EXPECT_EQ(Publisher::Publish("T"), 1);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(Publisher::Publish("T"), 0);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(a->SubscribeEvents().empty());
}

TEST_F(ReentrancyTest, ANestedRepublishReachesARecordRemovedInTheOuterDelivery) {
  auto a = make();
  std::vector<std::string> log;
  bool nested = false;
  SubscribeEventChain victim;
  a->Subscribe("T", [&] {
    log.push_back(nested ? "remover (nested)" : "remover");
    if (nested) return;
    a->Unsubscribe(victim);
    nested = true;
    Publisher::Publish("T");
    nested = false;
  });
  // Subscribed after the remover, so in each delivery the remover has already run when the
  // victim's turn comes. The handle is filled in before the first publish reads it.
  victim = a->Subscribe("T", [&] { log.push_back(nested ? "victim (nested)" : "victim"); });
  Publisher::Publish("T");
  // Depth first: the nested publish completes before the outer one goes on, and the
  // removal waits for the outermost delivery through the subscriber.
  EXPECT_EQ(log,
            (std::vector<std::string>{"remover", "remover (nested)", "victim (nested)", "victim"}));
  EXPECT_EQ(a->SubscribeEvents().size(), 1u);
  victim = {};
}

TEST_F(ReentrancyTest, ASubscriberRegisteringDuringAPublishReceivesNothingOfIt) {
  auto a = make();
  auto late = make();
  int lateCalls = 0;
  bool nestedDone = false;
  a->Subscribe("T", [&] {
    if (nestedDone) return;
    late->Subscribe("T", [&] { ++lateCalls; });
    // Set before the nested publish, so the nested run of this handler returns early instead of
    // subscribing and publishing once more.
    nestedDone = true;
    EXPECT_EQ(Publisher::Publish("T"), 1);  // nested publishes do not apply the booking
  });
  EXPECT_EQ(Publisher::Publish("T"), 1);
  EXPECT_EQ(lateCalls, 0);
  EXPECT_TRUE(late->Registered());
  // The booking was applied when the first publish ended, so this one reaches both subscribers.
  EXPECT_EQ(Publisher::Publish("T"), 2);
  EXPECT_EQ(lateCalls, 1);
}

TEST_F(ReentrancyTest, ChangesToASubscriberThatIsNotDeliveringApplyAtOnce) {
  auto first = make();
  auto second = make();
  int secondCalls = 0;
  first->Subscribe("T", [&] { second->Subscribe("T", [&] { ++secondCalls; }); });
  // This record puts second in the Deliver's list ahead of the publish. When the walk gets there,
  // the record for "T" has already been added by first, so the same publish delivers it and the
  // count is 2.
  second->Subscribe("Other", [] {});  // registered behind first
  EXPECT_EQ(Publisher::Publish("T"), 2);
  EXPECT_EQ(secondCalls, 1);
}

TEST_F(ReentrancyTest, MutingDuringADeliveryTakesEffectWhenItEnds) {
  auto a = make();
  int later = 0;
  a->Subscribe("T", [&] { a->Mute(true); });
  a->Subscribe("T", [&] { ++later; });
  // The mute is booked by the first record, so the second still runs and counts; the next publish
  // finds the subscriber muted and delivers nothing.
  EXPECT_EQ(Publisher::Publish("T"), 2);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(Publisher::Publish("T"), 0);
}

TEST_F(ReentrancyTest, UnsubscribingAllDuringADeliveryLeavesTheDeliverWhenThePublishEnds) {
  auto a = make();
  auto b = make();
  int bCalls = 0;
  a->Subscribe("T", [&] {
    a->Unsubscribe();
    b->Unsubscribe();  // b is not delivering: gone at once, but stays listed until the end
    EXPECT_EQ(Relay::Deliver::Instance().Subscribers().size(), 2u);
  });
  b->Subscribe("T", [&] { ++bCalls; });
  EXPECT_EQ(Publisher::Publish("T"), 1);
  EXPECT_EQ(bCalls, 0);
  EXPECT_TRUE(Relay::Deliver::Instance().Subscribers().empty());
  EXPECT_FALSE(a->Registered());
}

TEST_F(ReentrancyTest, ResubscribingAfterUnsubscribingAllDuringAPublishMovesToTheEnd) {
  auto a = make();
  auto b = make();
  std::vector<std::string> log;
  bool moved = false;
  a->Subscribe("T", [&] {
    log.push_back("a");
    if (moved) return;
    moved = true;
    a->Unsubscribe();
    a->Subscribe("T", [&] { log.push_back("a again"); });
  });
  b->Subscribe("T", [&] { log.push_back("b"); });
  Publisher::Publish("T");
  Publisher::Publish("T");
  // The first publish logs "a" and "b". The new record of a gives it a fresh place behind b, so
  // the second publish logs "b" before "a again".
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b", "a again"}));
}

TEST_F(ReentrancyTest, AReleasedSubscriberStopsAtOnceAndTakesNoNewSubscriptions) {
  auto a = make();
  int later = 0;
  a->Subscribe("T", [&] { a->Release(); });
  a->Subscribe("T", [&] { ++later; });
  // Unlike Unsubscribe or Mute, Release is not booked: the second record of the same subscriber is
  // skipped within the running delivery, which leaves a count of 1.
  EXPECT_EQ(Publisher::Publish("T"), 1);
  EXPECT_EQ(later, 0);
  a->Subscribe("T", [&] { ++later; });
  EXPECT_EQ(Publisher::Publish("T"), 0);
  EXPECT_FALSE(a->Registered());
}

}  // namespace
