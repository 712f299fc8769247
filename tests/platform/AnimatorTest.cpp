/*
 * Tests the animator and its clips: states that move properties over time, fire named events and
 * may loop. A test adds clips as states, binds handlers with on(), calls play() and steps the
 * world a counted number of frames. The checks then compare the pose, the state time or the list
 * of fired events. Handlers run during a step and may themselves change the state or destroy the
 * object.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "tests/support/TestWorld.h"

namespace {

using Property = AnimationClip::Property;

// The test world runs 1/60 s frames: a 0.5 s state ends on its 30th frame.
class AnimatorTest : public ::testing::Test {
 protected:
  // The time scale is global, so it is restored here even when a test stops early.
  void TearDown() override { Time::setTimeScale(1); }

  Animator& makeAnimator(const std::string& name = "screen") {
    SceneObject& o = world.scene().createObject(name);
    return o.addComponent<Animator>();
  }
  // A state of the given length that reports its end into ends.
  static AnimationClip ending(const std::string& name, float length, bool loop = false) {
    AnimationClip c(name, length, loop);
    c.endEvent("end:" + name);
    return c;
  }
  // The state name is copied into the handler, which outlives this call; ends belongs to the
  // fixture and is filled in firing order.
  void countEnds(Animator& a, const std::string& state) {
    a.on("end:" + state, [this, state] { ends.push_back(state); });
  }

  TestWorld world;
  std::vector<std::string> ends;
};

TEST_F(AnimatorTest, EndEventFiresExactlyOnceWhenTheStateReachesItsLength) {
  Animator& a = makeAnimator();
  a.addState(ending("show", 0.5f));
  countEnds(a, "show");
  ASSERT_TRUE(a.play("show"));
  // 29 frames are 0.483 s, just short of the end; the next one reaches 0.5 s. A state that doesn't
  // loop then stops at its length instead of running past it, so no further event follows.
  world.step(29);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(a.isPlaying("show"));
  world.step();
  EXPECT_EQ(ends, (std::vector<std::string>{"show"}));
  EXPECT_FLOAT_EQ(a.stateTime(), 0.5f);
  EXPECT_FALSE(a.isPlaying());
  world.step(60);
  EXPECT_EQ(ends.size(), 1u);
}

// Both animators get the same state and differ in update mode alone. With the scale at 0 the
// scaled one doesn't move at all, and it later needs its full 30 frames.
TEST_F(AnimatorTest, UnscaledStatesRunWhileTimeStandsStillAndScaledOnesWait) {
  Animator& scaled = makeAnimator("scaled");
  Animator& unscaled = makeAnimator("unscaled");
  unscaled.updateMode = Animator::UpdateMode::UnscaledTime;
  for (Animator* a : {&scaled, &unscaled}) {
    a->addState(ending("hide", 0.5f));
    a->on("end:hide", [this, a] { ends.push_back(a->sceneObject().name()); });
    a->play("hide");
  }
  Time::setTimeScale(0);
  world.step(30);
  EXPECT_EQ(ends, (std::vector<std::string>{"unscaled"}));
  EXPECT_FLOAT_EQ(scaled.stateTime(), 0);
  Time::setTimeScale(1);
  world.step(30);
  EXPECT_EQ(ends, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(AnimatorTest, TracksInterpolateLinearlyOnTheirTargets) {
  SceneObject& canvas = world.scene().createObject("canvas");
  canvas.addComponent<Canvas>();
  SceneObject& panel = world.scene().createObject("panel", &canvas);
  RectTransform& rect = panel.addComponent<RectTransform>();
  CanvasGroup& group = panel.addComponent<CanvasGroup>();
  SceneObject& coin = world.scene().createObject("coin", &panel);
  UIImage& coinImage = coin.addComponent<UIImage>();
  Animator& a = panel.addComponent<Animator>();
  AnimationClip clip("claim", 1);
  clip.key(Property::Scale, 0, 0).key(Property::Scale, 1, 2);
  clip.key(Property::Alpha, 0, 0).key(Property::Alpha, 0.5f, 1);
  clip.key(Property::PositionY, 0, -100).key(Property::PositionY, 1, 100);
  // The keys are given last first; the clip has to order them by time before it can interpolate.
  clip.key(Property::RotationZ, 0.5f, 90).key(Property::RotationZ, 0, 0);  // any key order
  // The last argument names the child object that the track moves; tracks without it act on the
  // animator's own object.
  clip.key(Property::Alpha, 0, 1, "coin").key(Property::Alpha, 1, 0, "coin");
  // No key produces -1, so a custom track that is never applied would show.
  float glow = -1;
  clip.customKey("glow", 0, 10).customKey("glow", 1, 20);
  a.bindCustom("glow", [&](float v) { glow = v; });
  a.addState(clip);
  a.play("claim");
  EXPECT_FLOAT_EQ(panel.transform().localScale.x, 0);  // the first pose is applied at once
  // After 15 frames the clip is at 0.25 s. Scale is 2 * 0.25 = 0.5, alpha is halfway to its key at
  // 0.5 s, the position is -100 + 200 * 0.25 = -50, the rotation is half of 90, the coin has faded
  // to 0.75 and the glow is 10 + 10 * 0.25 = 12.5.
  world.step(15);
  EXPECT_NEAR(panel.transform().localScale.x, 0.5f, 1e-4f);
  EXPECT_NEAR(panel.transform().localScale.y, 0.5f, 1e-4f);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(rect.anchoredPosition.y, -50, 1e-3f);
  EXPECT_NEAR(panel.transform().localEulerAngles.z, 45, 1e-3f);
  EXPECT_NEAR(coinImage.color.a, 0.75f, 1e-4f);
  EXPECT_NEAR(glow, 12.5f, 1e-4f);
  world.step(45);
  EXPECT_FLOAT_EQ(panel.transform().localScale.x, 2);
  EXPECT_FLOAT_EQ(panel.transform().localEulerAngles.z, 90);  // held after the last key
}

TEST_F(AnimatorTest, EventsFireInOrderOncePerPassAndLoopsRepeatThem) {
  Animator& a = makeAnimator();
  AnimationClip spin("spin", 0.25f, true);
  spin.event(0, "start").event(0.1f, "mid").endEvent("end");
  a.addState(spin);
  std::vector<std::string> seen;
  for (const char* name : {"start", "mid", "end"}) {
    a.on(name, [&seen, name] { seen.emplace_back(name); });
  }
  a.play("spin");
  // A pass lasts 15 frames, so 29 frames hold one full pass and all but the last frame of the
  // second. An event at time 0 fires again at the start of each pass.
  world.step(29);
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "mid", "end", "start", "mid"}));
  world.step();  // the second cycle ends and the third begins at the same moment
  EXPECT_EQ(seen,
            (std::vector<std::string>{"start", "mid", "end", "start", "mid", "end", "start"}));
  EXPECT_TRUE(a.isPlaying());
}

TEST_F(AnimatorTest, PlayRestartsTheStateFromItsFirstPose) {
  Animator& a = makeAnimator();
  a.addState(ending("show", 0.5f).key(Property::Scale, 0, 0).key(Property::Scale, 0.5f, 1));
  countEnds(a, "show");
  a.play("show");
  world.step(20);
  // Playing the state that is already running starts it over. The end then comes 30 frames after
  // this call, not 10, so the first run leaves no event behind.
  a.play("show");
  EXPECT_FLOAT_EQ(a.stateTime(), 0);
  EXPECT_FLOAT_EQ(a.transform().localScale.x, 0);
  world.step(29);
  EXPECT_TRUE(ends.empty());
  world.step();
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(AnimatorTest, HandlerMayPlayTheNextStateAndDropsTheRestOfTheOld) {
  Animator& a = makeAnimator();
  AnimationClip show("show", 0.5f);
  // Both events fall on the same moment, and the first handler switches to "hide". The second
  // belongs to a state that is no longer current and is dropped.
  show.endEvent("doneShow").endEvent("late");
  a.addState(show);
  a.addState(ending("hide", 0.25f));
  countEnds(a, "hide");
  int late = 0;
  a.on("doneShow", [&] { a.play("hide"); });
  a.on("late", [&] { ++late; });
  a.play("show");
  world.step(30);
  EXPECT_EQ(a.currentState(), "hide");
  EXPECT_EQ(late, 0);
  // "hide" lasts 15 frames counted from the switch, so the last frame of "show" takes nothing from
  // it.
  world.step(15);
  EXPECT_EQ(ends, (std::vector<std::string>{"hide"}));
}

TEST_F(AnimatorTest, HandlerMayDestroyItsOwnObject) {
  Animator& a = makeAnimator("notification");
  a.addShowHide(0.2f);
  // A Ref turns empty when its object is destroyed, so it can be tested afterwards where a plain
  // pointer could not.
  Ref<SceneObject> object = &a.sceneObject();
  int shown = 0;
  a.on("doneShow", [&] {
    ++shown;
    a.play("hide");
  });
  // The animator is still handling its own event when this handler destroys the object it sits on,
  // so it must not touch the freed object afterwards. The two states of 0.2 s take about 24 of the
  // 30 frames.
  a.on("doneHide", [&] { a.sceneObject().destroy(); });
  a.play("show");
  world.step(30);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(object);
}

TEST_F(AnimatorTest, EventBoundToAMethodSkipsAGoneTarget) {
  struct Screen : Component {
    int hidden = 0;
    void doneHide() { ++hidden; }
  };
  Animator& a = makeAnimator();
  a.addState(ending("hide", 0.1f));
  SceneObject& owner = world.scene().createObject("owner");
  Screen& screen = owner.addComponent<Screen>();
  // Binding a method together with its target lets the animator notice that the target is gone; a
  // lambda holding a plain reference could not.
  a.on("end:hide", screen, &Screen::doneHide);
  a.play("hide");
  world.step(10);
  EXPECT_EQ(screen.hidden, 1);
  owner.destroy();
  // The object is freed at the end of a frame, so one has to pass before "hide" plays again.
  world.step();
  a.play("hide");
  // The end comes with the target freed: the handler must not reach it (ASan would see).
  world.step(10);
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimatorTest, PopInEndsAtFullSizeAndOpaque) {
  SceneObject& o = world.scene().createObject("panel");
  CanvasGroup& group = o.addComponent<CanvasGroup>();
  Animator& a = o.addComponent<Animator>();
  a.addShowHide(0.25f);
  bool done = false;
  a.on("doneShow", [&] { done = true; });
  a.play("show");
  // The first pose is applied inside play(), so the panel can't flash at full opacity for a frame.
  EXPECT_FLOAT_EQ(group.alpha, 0);
  // 0.25 s are 15 frames; the limit of 16 leaves one to spare.
  EXPECT_TRUE(world.stepUntil([&] { return done; }, 16));
  EXPECT_FLOAT_EQ(o.transform().localScale.x, 1);
  EXPECT_FLOAT_EQ(group.alpha, 1);
}

TEST_F(AnimatorTest, InactiveObjectsDoNotAdvance) {
  Animator& a = makeAnimator();
  a.addState(ending("show", 0.5f));
  countEnds(a, "show");
  a.play("show");
  a.sceneObject().setActive(false);
  // 40 frames would be more than enough to finish the state, but time spent inactive doesn't
  // count: after waking it still needs all 30.
  world.step(40);
  EXPECT_TRUE(ends.empty());
  a.sceneObject().setActive(true);
  world.step(30);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(AnimatorTest, UnknownStateIsReportedAndLeavesTheCurrentOne) {
  std::vector<std::string> lines;
  // The sink writes into a local list, so the old one is put back before the list goes out of
  // scope.
  Log::Sink old = Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
  Animator& a = makeAnimator("dialog");
  a.addState(ending("show", 0.5f));
  a.play("show");
  EXPECT_FALSE(a.play("levelup"));
  Log::setSink(old);
  EXPECT_EQ(a.currentState(), "show");
  ASSERT_EQ(lines.size(), 1u);
  // The message must name both the missing state and the object, so that the wrong call can be
  // found.
  EXPECT_NE(lines[0].find("\"levelup\""), std::string::npos);
  EXPECT_NE(lines[0].find("\"dialog\""), std::string::npos);
}

// Key and event times must lie between 0 and the clip's length. The length itself is allowed,
// since closing keys are placed there.
TEST(AnimationClipTest, RefusesBadLengthsAndKeyTimes) {
  EXPECT_THROW(AnimationClip("show", -1), std::invalid_argument);
  AnimationClip c("show", 1);
  EXPECT_THROW(c.key(Property::Scale, 1.5f, 0), std::invalid_argument);
  EXPECT_THROW(c.event(-0.1f, "x"), std::invalid_argument);
  EXPECT_NO_THROW(c.key(Property::Scale, 1, 0));
}

}  // namespace
