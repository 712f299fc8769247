/*
 * Starts coroutines on a host component and steps the world to see when they resume. A task runs
 * at once up to its first wait inside startTask, and from then on only world.step() carries it
 * forward. The coroutines report through references to locals of the test, so those locals have to
 * live as long as the task may still run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

struct Host : Component {};

class FrameTaskTest : public ::testing::Test {
 protected:
  TestWorld world;
  // Declared after the world because members are initialised in order and the host is created in
  // that world's scene.
  Host& host = world.scene().createObject("host").addComponent<Host>();
};

// Counts one step per run between waits: with 2 frames, steps is 1 after the start, 2 after the
// first frame and 3 when the task ends.
FrameTask countFrames(int& steps, int frames) {
  for (int i = 0; i < frames; ++i) {
    ++steps;
    co_await nextFrame();
  }
  ++steps;
}

TEST_F(FrameTaskTest, FirstStepRunsInsideTheStartingCall) {
  int steps = 0;
  TaskHandle h = host.startTask(countFrames(steps, 2));
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(h.done());
  world.step();
  EXPECT_EQ(steps, 2);
  world.step();
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(h.done());
}

FrameTask waitThenMark(double seconds, bool& done) {
  co_await waitSeconds(seconds);
  done = true;
}

TEST_F(FrameTaskTest, WaitSecondsFollowsTheTimeScale) {
  struct Case {
    float scale;
    int framesBefore;  // frames at 1/60 s that must not finish it
    int framesAfter;   // frames by which it must have finished
  };
  // 1 s of game time: 60 frames at scale 1, 600 at 0.1, never at 0.
  for (const Case c : {Case{1.0f, 59, 61}, Case{0.1f, 598, 602}, Case{0.0f, 5000, -1}}) {
    Time::setTimeScale(c.scale);
    bool done = false;
    host.startTask(waitThenMark(1.0, done));
    world.step(c.framesBefore);
    EXPECT_FALSE(done) << "scale " << c.scale;
    if (c.framesAfter > 0) {
      world.step(c.framesAfter - c.framesBefore);
      EXPECT_TRUE(done) << "scale " << c.scale;
    }
  }
  // The scale is global and would otherwise carry over into the tests that run later.
  Time::setTimeScale(1);
}

FrameTask waitRealThenMark(bool& done) {
  co_await waitRealSeconds(0.5);
  done = true;
}

TEST_F(FrameTaskTest, RealSecondsRunWhileTheGameIsFrozen) {
  Time::setTimeScale(0);
  bool done = false;
  host.startTask(waitRealThenMark(done));
  // 31 frames of 1/60 s are about 0.517 s, just past the half second, while game time stands
  // still.
  world.step(31);
  EXPECT_TRUE(done);
  Time::setTimeScale(1);
}

FrameTask child(std::vector<std::string>& log) {
  log.push_back("child 1");
  co_await nextFrame();
  log.push_back("child 2");
}

FrameTask parentAwaitingChild(std::vector<std::string>& log) {
  log.push_back("parent 1");
  co_await child(log);
  log.push_back("parent 2");
}

FrameTask parentAwaitingHandle(TaskHandle h, std::vector<std::string>& log) {
  co_await h;
  log.push_back("after handle");
}

TEST_F(FrameTaskTest, TasksAndHandlesCanBeAwaited) {
  std::vector<std::string> log;
  host.startTask(parentAwaitingChild(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent 1", "child 1"}));
  world.step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"parent 1", "child 1", "child 2", "parent 2"}));

  log.clear();
  bool done = false;
  TaskHandle waited = host.startTask(waitThenMark(0.1, done));
  // The waited task needs about 6 frames for its 0.1 s, so after 5 the log must still be empty.
  host.startTask(parentAwaitingHandle(waited, log));
  world.step(5);
  EXPECT_TRUE(log.empty());
  world.stepUntil([&] { return !log.empty(); }, 20);
  EXPECT_TRUE(done);
  EXPECT_EQ(log, (std::vector<std::string>{"after handle"}));
}

FrameTask tagged(std::vector<std::string>& log, std::string name, int frames) {
  for (int i = 0; i < frames; ++i) {
    log.push_back(name + std::to_string(i));
    co_await nextFrame();
  }
}

TEST_F(FrameTaskTest, ManyTasksInterleaveOnlyAtTheirWaits) {
  std::vector<std::string> log;
  host.startTask(tagged(log, "a", 2));
  host.startTask(tagged(log, "b", 2));
  // "a0" and "b0" were logged by the two starting calls; this frame resumes the tasks in the order
  // they were started.
  world.step();
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
}

TEST_F(FrameTaskTest, TaskDiesWithItsComponent) {
  int steps = 0;
  TaskHandle h = host.startTask(countFrames(steps, 100));
  world.step(3);
  host.sceneObject().destroy();
  world.step();
  // Read after the frame that removes the object, so the test does not depend on whether the task
  // still ran in that frame.
  const int at = steps;
  world.step(5);
  EXPECT_EQ(steps, at);
  EXPECT_TRUE(h.done());
}

FrameTask throwsLater() {
  co_await nextFrame();
  throw std::runtime_error("boom");
}

TEST_F(FrameTaskTest, ExceptionOfATaskReachesTheFrameLoopAndTheTaskEnds) {
  // The task waits once before throwing, so the exception comes out of the frame and not out of
  // this call.
  TaskHandle h = host.startTask(throwsLater());
  EXPECT_THROW(world.step(), std::runtime_error);
  EXPECT_TRUE(h.done());
  EXPECT_NO_THROW(world.step());
}

}  // namespace
