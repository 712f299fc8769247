/*
 * Publishes topics through the process-wide Deliver and checks which records run, in what order,
 * with which converted values, and what remains after a handler or a conversion throws.
 * Subscribers come from make(), and handlers report through captured locals or the fixture's calls
 * list. Publish and Call return the number of records called, which many tests use as their main
 * evidence. Changes made to subscriptions during a delivery are booked and take effect once it
 * ends, even when it ends with an error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "bus/Deliver.h"
#include "bus/InvalidCastError.h"
#include "bus/Publisher.h"
#include "bus/SubscribeEvent.h"
#include "bus/SubscribeEventOnce.h"
#include "bus/SubscribeEventWithTopic.h"
#include "bus/Subscriber.h"
#include "tests/bus/BusFixture.h"

namespace {

using Relay::Publisher;
using Relay::SubscribeEventOnce;
using Relay::Value;

// The conversion tests rely on the default numbering: BallNum is 0, CloneNum 1 and PadSize 2.
enum class Skill { BallNum, CloneNum, PadSize };

using DeliveryTest = BusFixture;

// The count is of records, not subscribers or topics: the second publish reaches a's exact record
// and b's "Start*", giving 2, while a's "StartGame" stays out. Handlers without parameters accept
// the surplus values.
TEST_F(DeliveryTest, CountsTheRecordsCalled) {
  auto a = make();
  auto b = make();
  EXPECT_EQ(Publisher::Publish("StartLevel"), 0);
  a->Subscribe("StartLevel", [] {});
  a->Subscribe("StartGame", [] {});
  b->Subscribe("Start*", [] {});
  EXPECT_EQ(Publisher::Publish("StartLevel", 1, false), 2);
  EXPECT_EQ(Publisher::Publish("SelectLevelItem", 1), 0);
}

// A subscriber's place comes from its first Subscribe, not from make(). So both of second's
// records run before first's, although second.2 was added after first.1.
TEST_F(DeliveryTest, ServesSubscribersInRegistrationOrderAndRecordsInAddingOrder) {
  auto first = make();
  auto second = make();
  second->Subscribe("T", [this] { calls.push_back("second.1"); });
  first->Subscribe("T", [this] { calls.push_back("first.1"); });
  second->Subscribe("*", [this] { calls.push_back("second.2"); });
  first->Subscribe("T", [this] { calls.push_back("first.2"); });
  Publisher::Publish("T");
  EXPECT_EQ(calls, (std::vector<std::string>{"second.1", "second.2", "first.1", "first.2"}));
}

// Unsubscribe() without arguments also gives up the place in Deliver, so the next Subscribe puts a
// behind b.
TEST_F(DeliveryTest, ASubscriberRegistersAgainAtTheEndAfterUnsubscribingAll) {
  auto a = make();
  auto b = make();
  a->Subscribe("T", [this] { calls.push_back("a"); });
  b->Subscribe("T", [this] { calls.push_back("b"); });
  a->Unsubscribe();
  EXPECT_FALSE(a->Registered());
  EXPECT_EQ(Relay::Deliver::Instance().Subscribers().size(), 1u);
  a->Subscribe("T", [this] { calls.push_back("a"); });
  Publisher::Publish("T");
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

// Unlike Unsubscribe() without arguments, removing the last record by its chain leaves an empty
// subscriber registered, so it keeps its place.
TEST_F(DeliveryTest, RemovingRecordsOneByOneKeepsTheSubscriberRegistered) {
  auto a = make();
  auto chain = a->Subscribe("T", [] {});
  a->Unsubscribe(chain);
  EXPECT_TRUE(a->SubscribeEvents().empty());
  EXPECT_TRUE(a->Registered());
  EXPECT_EQ(Relay::Deliver::Instance().Subscribers().size(), 1u);
}

TEST_F(DeliveryTest, CallsARecordOnceThoughSeveralOfItsTopicsMatch) {
  auto a = make();
  int count = 0;
  a->Subscribe({"StartLevel", "*", "Start*"}, [&] { ++count; });
  EXPECT_EQ(Publisher::Publish("StartLevel"), 1);
  EXPECT_EQ(count, 1);
}

// Each handler takes as many values as it has parameters: surplus ones are dropped and missing
// ones become the type's default, 0 or false.
TEST_F(DeliveryTest, ConvertsValuesToTheHandlersTypesAndDefaultsMissingOnes) {
  auto a = make();
  std::optional<std::tuple<int, bool>> both;
  std::optional<int> one;
  int untyped = 0;
  a->Subscribe("StartLevel", [&](int level, bool keep) { both = {level, keep}; });
  a->Subscribe("StartLevel", [&](int level) { one = level; });
  a->Subscribe("StartLevel", [&] { ++untyped; });

  Publisher::Publish("StartLevel", 5, true);
  EXPECT_EQ(both, std::make_tuple(5, true));
  EXPECT_EQ(one, 5);
  EXPECT_EQ(untyped, 1);

  // The previous publish left true in both, so false here shows that the default is really passed
  // and no old value is kept.
  Publisher::Publish("StartLevel", 7);
  EXPECT_EQ(both, std::make_tuple(7, false));

  Publisher::Publish("StartLevel");
  EXPECT_EQ(both, std::make_tuple(0, false));
  EXPECT_EQ(one, 0);
}

// The text exceeds the short-string buffer so that heap-held strings are covered, and an empty
// Value must arrive as an empty Value, not as an error.
TEST_F(DeliveryTest, PassesEveryKindOfValue) {
  auto a = make();
  std::optional<std::tuple<Skill, double, double>> overdrive;
  std::optional<std::tuple<std::string, float, Value>> mixed;
  a->Subscribe("ShowOverdriveDialog", [&](Skill s, double gold, double diamonds) {
    overdrive = {s, gold, diamonds};
  });
  a->Subscribe("Mixed", [&](std::string s, float f, Value v) { mixed = {s, f, v}; });

  Publisher::Publish("ShowOverdriveDialog", Skill::PadSize, 1.5e12, 40.0);
  EXPECT_EQ(overdrive, std::make_tuple(Skill::PadSize, 1.5e12, 40.0));

  Publisher::Publish("Mixed", "a topic-sized text that is longer than the short buffer", 0.5f,
                     Value());
  ASSERT_TRUE(mixed);
  EXPECT_EQ(std::get<0>(*mixed), "a topic-sized text that is longer than the short buffer");
  EXPECT_EQ(std::get<1>(*mixed), 0.5f);
  EXPECT_FALSE(std::get<2>(*mixed).HasValue());
}

TEST_F(DeliveryTest, EnumsAndIntsConvertIntoEachOther) {
  auto a = make();
  int asInt = -1;
  Skill asSkill = Skill::BallNum;
  a->Subscribe("E", [&](int v) { asInt = v; });
  a->Subscribe("I", [&](Skill s) { asSkill = s; });
  Publisher::Publish("E", Skill::CloneNum);
  Publisher::Publish("I", 2);
  EXPECT_EQ(asInt, 1);
  EXPECT_EQ(asSkill, Skill::PadSize);
}

// Starting from "unset" proves that the handler ran. An int parameter given the same empty Value
// throws instead.
TEST_F(DeliveryTest, AStringParameterTakesNoValueAsTheEmptyText) {
  auto a = make();
  std::string got = "unset";
  a->Subscribe("S", [&](std::string s) { got = s; });
  Publisher::Publish("S", Value());
  EXPECT_EQ(got, "");
}

// Conversion happens record by record as the delivery proceeds, so the record before the failing
// one has already run, while the later record of a and the one of b are never reached. The error
// must also reset the delivering state, or the following publish could not count all 4 records.
TEST_F(DeliveryTest, AWrongValueEndsTheDeliveryAndLaterPublishesWork) {
  struct Case {
    const char* what;
    Value value;
  };
  const Case cases[] = {
      {"a bool for an int", Value(true)},  {"a double for an int", Value(5.0)},
      {"a string for an int", Value("5")}, {"no value for an int", Value()},
      {"a float for an int", Value(5.0f)},
  };
  for (const Case& c : cases) {
    auto a = make();
    auto b = make();
    int before = 0;
    int after = 0;
    a->Subscribe("T", [&] { ++before; });
    a->Subscribe("T", [](int) {});
    a->Subscribe("T", [&] { ++after; });
    b->Subscribe("T", [&] { ++after; });
    EXPECT_THROW(Publisher::Publish("T", c.value), Relay::InvalidCastError) << c.what;
    EXPECT_EQ(before, 1) << c.what;
    EXPECT_EQ(after, 0) << c.what;
    EXPECT_FALSE(Relay::Deliver::Instance().Publishing());
    EXPECT_FALSE(a->Delivering());
    EXPECT_EQ(Publisher::Publish("T", 3), 4) << c.what;
    // These handlers refer to locals of this iteration, and make() keeps the subscribers until
    // TearDown. Left registered, they would run in the next case on dead variables and throw ahead
    // of its own records.
    a->Unsubscribe();
    b->Unsubscribe();
  }
}

// Positions count from 1, and an int is not accepted as a bool even when it is 1.
TEST_F(DeliveryTest, TheConversionErrorNamesTopicPositionAndTypes) {
  auto a = make();
  a->Subscribe("StartLevel", [](int, bool) {});
  try {
    Publisher::Publish("StartLevel", 3, 1);
    FAIL() << "no error";
  } catch (const Relay::InvalidCastError& e) {
    EXPECT_STREQ(e.what(), "argument 2 of \"StartLevel\": cannot pass a value of type int as bool");
  }
}

// The one-shot record has run and the "Later" record has been booked when the handler throws. Both
// changes must still be applied: 2 records minus 1 plus 1 leaves 2.
TEST_F(DeliveryTest, AFailedDeliveryStillAppliesItsBookedChanges) {
  auto a = make();
  int added = 0;
  SubscribeEventOnce::Once(a->Subscribe("T", [this] { calls.push_back("once"); }));
  a->Subscribe("T", [&] {
    a->Subscribe("Later", [&] { ++added; });
    throw std::runtime_error("handler failed");
  });
  EXPECT_THROW(Publisher::Publish("T"), std::runtime_error);
  EXPECT_EQ(calls, std::vector<std::string>{"once"});
  EXPECT_EQ(a->SubscribeEvents().size(), 2u);  // the one-shot record went, the booked one came
  EXPECT_EQ(Publisher::Publish("Later"), 1);
  EXPECT_EQ(added, 1);
  // The throwing record is still subscribed, but the one-shot is gone, so calls stays at one
  // entry.
  EXPECT_THROW(Publisher::Publish("T"), std::runtime_error);
  EXPECT_EQ(calls.size(), 1u);
}

// b matches the topic too, yet Call goes past Deliver's other subscribers and counts only a's
// record.
TEST_F(DeliveryTest, SubscriberCallDeliversToThatSubscriberOnly) {
  auto a = make();
  auto b = make();
  int inA = 0;
  int inB = 0;
  int value = 0;
  a->Subscribe("T", [&](int v) {
    ++inA;
    value = v;
  });
  b->Subscribe("T", [&] { ++inB; });
  EXPECT_EQ(a->Call("T", 9), 1);
  EXPECT_EQ(inA, 1);
  EXPECT_EQ(inB, 0);
  EXPECT_EQ(value, 9);
}

// The record added by the first Call is not run by it, so added stays 0. The second Call runs the
// original and that new record, returning 2 with added at 1, and books yet another.
TEST_F(DeliveryTest, SubscriberCallBooksChangesLikeAPublish) {
  auto a = make();
  int added = 0;
  a->Subscribe("T", [&] { a->Subscribe("T", [&] { ++added; }); });
  EXPECT_EQ(a->Call("T"), 1);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(a->Call("Other"), 0);
  EXPECT_EQ(a->Call("T"), 2);
  EXPECT_EQ(added, 1);
}

// The handler is given the name that was published, not its own pattern "Start*", and the extra
// true is dropped.
TEST_F(DeliveryTest, TopicHandlersReceiveThePublishedTopic) {
  auto a = make();
  std::string seen;
  int level = 0;
  a->SubscribeWithTopic("Start*", [&](std::string_view topic, int l) {
    seen = topic;
    level = l;
  });
  Publisher::Publish("StartLevel", 4, true);
  EXPECT_EQ(seen, "StartLevel");
  EXPECT_EQ(level, 4);
}

// Both forms share one adding order, so "StartLevel 4" precedes "keep". "StartGame" matches only
// the pattern record.
TEST_F(DeliveryTest, RecordsMadeApartAreDeliveredLikeTheirSubscribeForms) {
  auto a = make();
  std::vector<std::string> log;
  a->Subscribe(
      Relay::SubscribeEventWithTopic<int>::Create("Start*", [&](std::string_view topic, int level) {
        log.push_back(std::string(topic) + " " + std::to_string(level));
      }));
  a->Subscribe(Relay::SubscribeEvent<int, bool>::Create(
      "StartLevel", [&](int, bool keep) { log.push_back(keep ? "keep" : "drop"); }));
  EXPECT_EQ(Publisher::Publish("StartLevel", 4, true), 2);
  EXPECT_EQ(Publisher::Publish("StartGame", 9), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"StartLevel 4", "keep", "StartGame 9"}));
}

// If the handlers were copied for each call, the result would be 1, 11, 1, 11 instead of counting
// on.
TEST_F(DeliveryTest, AHandlerIsOneObjectThatKeepsItsStateFromCallToCall) {
  auto a = make();
  std::vector<int> seen;
  a->Subscribe("T", [&seen, n = 0]() mutable { seen.push_back(++n); });
  a->SubscribeWithTopic("T", [&seen, n = 10](std::string_view) mutable { seen.push_back(++n); });
  Publisher::Publish("T");
  Publisher::Publish("T");
  EXPECT_EQ(seen, (std::vector<int>{1, 11, 2, 12}));
}

// The captured unique_ptr makes the lambda move-only, so Subscribe must accept handlers that
// cannot be copied.
TEST_F(DeliveryTest, AHandlerMayOwnWhatItCapturesAndGivesItUpWithItsRecord) {
  auto a = make();
  auto shared = std::make_shared<int>(7);
  const std::weak_ptr<int> watch = shared;
  int got = 0;
  auto chain = a->Subscribe(
      "T",
      [&got, owned = std::make_unique<std::shared_ptr<int>>(std::move(shared))] { got = **owned; });
  Publisher::Publish("T");
  EXPECT_EQ(got, 7);
  EXPECT_FALSE(watch.expired());
  a->Unsubscribe(chain);
  // The chain holds the record as well, so the handler and its capture die only when this last
  // reference is dropped.
  chain = {};
  EXPECT_TRUE(watch.expired());
}

TEST_F(DeliveryTest, PostHookRunsAfterEveryCall) {
  auto a = make();
  auto chain = a->Subscribe("T", [this] { calls.push_back("callback"); });
  chain.Event->SetPostHook([this] { calls.push_back("hook"); });
  Publisher::Publish("T");
  Publisher::Publish("T");
  EXPECT_EQ(calls, (std::vector<std::string>{"callback", "hook", "callback", "hook"}));
}

// A record has one post hook, and Once must keep a hook set earlier rather than replace it. The
// record itself stays the same object, and the second publish finds nothing to call.
TEST_F(DeliveryTest, OnceRunsTheEarlierHookThenUnsubscribes) {
  auto a = make();
  auto chain = a->Subscribe("T", [this] { calls.push_back("callback"); });
  chain.Event->SetPostHook([this] { calls.push_back("earlier hook"); });
  auto same = SubscribeEventOnce::Once(chain);
  EXPECT_EQ(same.Event, chain.Event);
  EXPECT_EQ(Publisher::Publish("T"), 1);
  EXPECT_EQ(Publisher::Publish("T"), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"callback", "earlier hook"}));
  EXPECT_TRUE(a->SubscribeEvents().empty());
}

// The records are never subscribed. The topic parameter of the WithTopic form is not listed among
// the types, and a record without argument types gets no angle brackets.
TEST_F(DeliveryTest, RecordsDescribeTopicsAndArgumentTypes) {
  struct Case {
    std::shared_ptr<Relay::ISubscribeEvent> record;
    const char* text;
  };
  const Case cases[] = {
      {Relay::SubscribeEvent<>::Create("StartGame", [] {}), "SubscribeEvent Topic: StartGame"},
      {Relay::SubscribeEventWithTopic<>::Create({"A", "B*"}, [](std::string_view) {}),
       "SubscribeEvent Topic: A,B*"},
      {Relay::SubscribeEvent<int>::Create("SelectLevelItem", [](int) {}),
       "SubscribeEvent<int> Topic: SelectLevelItem"},
      {Relay::SubscribeEventWithTopic<int, bool>::Create("StartLevel",
                                                         [](std::string_view, int, bool) {}),
       "SubscribeEvent<int,bool> Topic: StartLevel"},
      {Relay::SubscribeEvent<std::string, double, Value>::Create(std::vector<std::string>{"X"},
                                                                 [](std::string, double, Value) {}),
       "SubscribeEvent<string,double,Value> Topic: X"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.record->ToString(), c.text);
}

// Each call removes only the first equal topic: taking "A" from A, B, A leaves B, A. The result is
// true only when the last topic goes, so an unknown topic gives false.
TEST_F(DeliveryTest, RemoveTopicReportsWhetherTheRecordIsLeftEmpty) {
  auto record = Relay::SubscribeEvent<>::Create({"A", "B", "A"}, [] {});
  EXPECT_FALSE(record->RemoveTopic("C"));
  EXPECT_FALSE(record->RemoveTopic("A"));
  EXPECT_EQ(record->Topics(), (std::vector<std::string>{"B", "A"}));
  EXPECT_FALSE(record->RemoveTopic("B"));
  EXPECT_TRUE(record->RemoveTopic("A"));
}

}  // namespace
