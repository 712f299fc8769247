/*
 * Publishes real messages and reads them back from a Recorder: whole through Topics, by topic
 * through Find and Contains, or converted to plain types through the typed Find. The recorder
 * listens on the one Deliver that the whole process shares, so a test must leave no subscriber
 * behind, which TearDown verifies.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bus/Deliver.h"
#include "bus/InvalidCastError.h"
#include "bus/Publisher.h"
#include "bus/Recorder.h"
#include "bus/Subscriber.h"

namespace {

using Relay::Publisher;
using Relay::Recorder;
using Relay::Value;

class RecorderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The recorder goes first because its own subscription would otherwise still be in the list
    // checked next.
    recorder.reset();
    EXPECT_TRUE(Relay::Deliver::Instance().Subscribers().empty());
  }
  std::optional<Recorder> recorder{std::in_place};
};

TEST_F(RecorderTest, KeepsEveryMessageWithNoneInTheMissingPlaces) {
  Publisher::Publish("StartLevel", 3, true);
  Publisher::Publish("StartGame");
  Publisher::Publish("ShowOverdriveDialog", 2, 10.0, 1.5);
  ASSERT_EQ(recorder->Topics().size(), 3u);
  EXPECT_EQ(recorder->Topics()[0], (Recorder::Message{"StartLevel", 3, true, Value()}));
  EXPECT_EQ(recorder->Topics()[1], (Recorder::Message{"StartGame", Value(), Value(), Value()}));
  EXPECT_EQ(recorder->Topics()[2], (Recorder::Message{"ShowOverdriveDialog", 2, 10.0, 1.5}));
}

TEST_F(RecorderTest, FindsByExactTopicOnly) {
  Publisher::Publish("StartLevel", 3, true);
  Publisher::Publish("StartGame");
  Publisher::Publish("StartLevel", 4, false);
  EXPECT_TRUE(recorder->Contains("StartGame"));
  // As a subscription "Start*" would match these topics, but a lookup compares the text literally,
  // so it finds none of the three messages.
  EXPECT_FALSE(recorder->Contains("Start*"));
  EXPECT_FALSE(recorder->Find("Start*"));
  EXPECT_EQ(recorder->Find("StartLevel"), (Recorder::Message{"StartLevel", 3, true, Value()}));
}

TEST_F(RecorderTest, TypedFindConvertsTheOldestMatch) {
  Publisher::Publish("StartLevel", 3, true);
  Publisher::Publish("StartLevel", 4, false);
  using Pair = Recorder::Tuple<std::string, int, bool>;
  using Single = Recorder::Tuple<std::string, int>;
  EXPECT_EQ((recorder->Find<int, bool>("StartLevel")), (Pair{"StartLevel", 3, true}));
  EXPECT_EQ(recorder->Find<int>("StartLevel"), (Single{"StartLevel", 3}));
  EXPECT_FALSE(recorder->Find<int>("StartGame"));
  // A missing topic gives an empty optional, but a message that is found and does not fit throws:
  // the stored 3 is not accepted as a bool, and below there is no third argument to convert.
  EXPECT_THROW((void)recorder->Find<bool>("StartLevel"), Relay::InvalidCastError);
  EXPECT_THROW((void)(recorder->Find<int, bool, int>("StartLevel")), Relay::InvalidCastError);
}

TEST_F(RecorderTest, StopsRecordingWhenDisposed) {
  Publisher::Publish("StartGame");
  recorder->Dispose();
  Publisher::Publish("StartGame");
  // Disposing ends the recording but keeps what was recorded, so the first message stays until
  // SetTopics replaces the list.
  EXPECT_EQ(recorder->Topics().size(), 1u);
  recorder->SetTopics({});
  EXPECT_TRUE(recorder->Topics().empty());
}

TEST_F(RecorderTest, ARecorderCreatedDuringAPublishMissesIt) {
  std::optional<Recorder> late;
  auto sub = Relay::Subscriber::Create();
  sub->Subscribe("StartGame", [&] {
    // Without this test the second publish would replace the recorder with a new, empty one.
    if (!late) late.emplace();
  });
  Publisher::Publish("StartGame");
  EXPECT_TRUE(late->Topics().empty());
  Publisher::Publish("StartGame");
  EXPECT_EQ(late->Topics().size(), 1u);
  late.reset();
  sub->Unsubscribe();
}

}  // namespace
