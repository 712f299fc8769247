/*
 * Mutes and unmutes the records of one subscriber by topic, by record or all together, and checks
 * who still receives. Each test starts with four records, and muted() lists the first topic of
 * those now muted, in adding order.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bus/NotImplementedError.h"
#include "bus/Publisher.h"
#include "bus/Subscriber.h"
#include "tests/bus/BusFixture.h"

namespace {

using Relay::Publisher;

class MutingTest : public BusFixture {
 protected:
  void SetUp() override {
    BusFixture::SetUp();
    for (const char* pattern : {"StartLevel", "*", "Start*", "StartGame"}) {
      records[pattern] = sub->Subscribe(pattern, [] {}).Event;
    }
  }
  std::vector<std::string> muted() const {
    std::vector<std::string> out;
    for (const auto& se : sub->SubscribeEvents()) {
      if (se->Muting()) out.push_back(se->Topics().front());
    }
    return out;
  }

  // This runs before SetUp, whose base check still finds no subscribers because a subscriber
  // registers only at its first Subscribe.
  std::shared_ptr<Relay::Subscriber> sub = make();
  std::map<std::string, std::shared_ptr<Relay::ISubscribeEvent>> records;
};

// "StartGame" still matches "*" and "Start*", but both are muted now, so only its own record
// counts.
TEST_F(MutingTest, MutingATopicNameMutesEveryRecordThatWouldReceiveIt) {
  sub->Mute("StartLevel", true);
  EXPECT_EQ(muted(), (std::vector<std::string>{"StartLevel", "*", "Start*"}));
  EXPECT_EQ(Publisher::Publish("StartLevel"), 0);
  EXPECT_EQ(Publisher::Publish("StartGame"), 1);
}

// Taken as a name, "Start*" matches the star and itself, but not the record "StartLevel".
TEST_F(MutingTest, TheMuteTextIsATopicNameNotAPattern) {
  sub->Mute("Start*", true);
  EXPECT_EQ(muted(), (std::vector<std::string>{"*", "Start*"}));
}

// Three patterns match "StartLevel", so exactly those three come back and "StartGame" stays muted.
TEST_F(MutingTest, UnmutingByTopicMakesTheRecordsReceiveAgain) {
  sub->Mute(true);
  EXPECT_EQ(Publisher::Publish("StartLevel"), 0);
  sub->Unmute("StartLevel");
  EXPECT_EQ(muted(), std::vector<std::string>{"StartGame"});
  EXPECT_EQ(Publisher::Publish("StartLevel"), 3);
}

TEST_F(MutingTest, MutingOneRecordLeavesTheOthers) {
  sub->Mute(records["*"], true);
  EXPECT_EQ(muted(), std::vector<std::string>{"*"});
  sub->Unmute(records["*"]);
  sub->Unmute();
  EXPECT_TRUE(muted().empty());
}

TEST_F(MutingTest, AnUnknownTopicReachesOnlyTheStarRecordAndAnAbsentRecordNothing) {
  sub->Mute("SelectLevelItem", true);
  sub->Mute(Relay::SubscribeEvent<>::Create("X", [] {}), true);
  EXPECT_EQ(muted(), std::vector<std::string>{"*"});
}

// Muting tests the name against each record's pattern, so the unsupported range raises its error
// here, without a publish.
TEST_F(MutingTest, AMalformedPatternFailsTheMuteCall) {
  sub->Subscribe("Level[0-8]?", [] {});
  EXPECT_THROW(sub->Mute("Level3", true), Relay::NotImplementedError);
}

TEST_F(MutingTest, UnsubscribingATopicRemovesOnlyThatExactText) {
  auto both = sub->Subscribe({"A", "B"}, [] {}).Event;
  sub->Unsubscribe("A");
  EXPECT_EQ(both->Topics(), std::vector<std::string>{"B"});
  sub->Unsubscribe("Start*");  // the text, not the pattern: "StartLevel" stays
  sub->Unsubscribe("StartGame");
  std::vector<std::string> left;
  for (const auto& se : sub->SubscribeEvents()) left.push_back(se->Topics().front());
  EXPECT_EQ(left, (std::vector<std::string>{"StartLevel", "*", "B"}));
  // This was the record's last topic, so the record itself goes and two remain.
  sub->Unsubscribe("B");
  EXPECT_EQ(sub->SubscribeEvents().size(), 2u);
}

}  // namespace
