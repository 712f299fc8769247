/*
 * Runs a RelayDebugger component in a test world and watches it from two sides: the lines it logs,
 * caught by a replaced log sink, and the messages it publishes, caught by a Recorder. It
 * subscribes on its first frame, so the fixture steps the world once before a test publishes.
 * Enabling and disabling act on the subscriber it shares with the other components of its object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus/Deliver.h"
#include "bus/Publisher.h"
#include "bus/Recorder.h"
#include "bus/RelayDebugger.h"
#include "bus/SceneObjectExtension.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "tests/support/TestWorld.h"

namespace {

using Relay::Publisher;
using Relay::RelayDebugger;
using Relay::Value;

class RelayDebuggerTest : public ::testing::Test {
 protected:
  RelayDebuggerTest() {
    m_previous = Log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    world.step();  // the debugger subscribes on its first frame
  }
  // The sink captures this fixture, so the former one must be back before the members are
  // destroyed.
  ~RelayDebuggerTest() override { Log::setSink(std::move(m_previous)); }

  TestWorld world;
  // Members are initialised in the order declared: the world must exist before the object, and the
  // object before its component.
  SceneObject& object = world.scene().createObject("debugger");
  RelayDebugger& debugger = object.addComponent<RelayDebugger>();
  std::vector<std::string> lines;

 private:
  Log::Sink m_previous;
};

TEST_F(RelayDebuggerTest, LogsInTheFormatOfTheFirstMissingValue) {
  struct Case {
    int count;
    Value a1, a2, a3;
    const char* line;
  };
  const Case cases[] = {
      {0, {}, {}, {}, "[RelayDebugger] Topic:StartGame"},
      {1, 5, {}, {}, "[RelayDebugger] Topic:StartGame | Arg1:5"},
      {2, 3, true, {}, "[RelayDebugger] Topic:StartGame | Arg1:3 Arg2:true"},
      {3, 2, 2.5, 40.0, "[RelayDebugger] Topic:StartGame | Arg1:2 Arg2:2.5 Arg3:40"},
      {3, "x", 1.5f, false, "[RelayDebugger] Topic:StartGame | Arg1:x Arg2:1.5 Arg3:false"},
      {3, Value(), 1, 2, "[RelayDebugger] Topic:StartGame"},
  };
  for (const Case& c : cases) {
    lines.clear();
    const Value all[] = {c.a1, c.a2, c.a3};
    // The count is given apart from the values, so a row can place an empty value inside it. In
    // the last row the count is 3 but the first value is empty, so the line stops at the topic and
    // 1 and 2 are not shown.
    Relay::Deliver::Instance().Publish("StartGame", Relay::Args(all, c.count));
    EXPECT_EQ(lines, std::vector<std::string>{c.line});
  }
}

TEST_F(RelayDebuggerTest, PublishesItsTopicOncePerRaisedFlag) {
  Relay::Recorder recorder;
  debugger.Topic = "StartGame";
  debugger.SendTopic = true;
  // Three frames give one message, because publishing lowers the flag and clears the text fields.
  world.step(3);
  debugger.Topic = "SelectLevelItem";
  debugger.Arg1 = "7";
  debugger.SendTopic = true;
  world.step(2);
  ASSERT_EQ(recorder.Topics().size(), 2u);
  EXPECT_EQ(recorder.Topics()[0], (Relay::Recorder::Message{"StartGame", {}, {}, {}}));
  // The field holds text, so the argument arrives as the string "7" and not as a number.
  EXPECT_EQ(recorder.Topics()[1], (Relay::Recorder::Message{"SelectLevelItem", "7", {}, {}}));
  EXPECT_FALSE(debugger.SendTopic);
  EXPECT_EQ(debugger.Topic, "");
  EXPECT_EQ(debugger.Arg1, "");
  EXPECT_EQ(lines, (std::vector<std::string>{"[RelayDebugger] Topic:StartGame",
                                             "[RelayDebugger] Topic:SelectLevelItem | Arg1:7"}));
}

TEST_F(RelayDebuggerTest, DisablingMutesEveryStarRecordOfItsObject) {
  struct Other : Component {};
  Other& other = object.addComponent<Other>();
  int starCalls = 0;
  int namedCalls = 0;
  Relay::SceneObjectExtension::Subscribe(other, "*", [&] { ++starCalls; });
  Relay::SceneObjectExtension::Subscribe(other, "StartGame", [&] { ++namedCalls; });
  debugger.setEnabled(false);
  Publisher::Publish("StartGame");
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(starCalls, 0);
  // This record matches the same message but was subscribed by name, so muting the star records
  // leaves it running.
  EXPECT_EQ(namedCalls, 1);
  debugger.setEnabled(true);
  Publisher::Publish("StartGame");
  // One line only: the message published while the debugger was disabled is not logged later.
  EXPECT_EQ(lines, std::vector<std::string>{"[RelayDebugger] Topic:StartGame"});
  EXPECT_EQ(starCalls, 1);
}

}  // namespace
