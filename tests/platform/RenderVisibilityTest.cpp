/*
 * Checks when sprite renderers count as visible and when the components beside them are told so.
 * The tests move, hide, destroy or re-parent a sprite, step the world, and then compare
 * isVisible() with the calls a probe component received. Changes take effect in the step and not
 * at the moment they are made, so a step comes before the expectations on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/RenderTest.h"

namespace {

// Hook calls of every probe, readable after its object is gone.
std::vector<std::string> g_visibilityLog;

// The counters serve tests whose probe lives to the end; the log serves the test in which probes
// are destroyed with their objects, where reading a counter would touch freed memory.
class VisibilityProbe : public Component {
 public:
  int visible = 0;
  int invisible = 0;
  bool destroyWhenInvisible = false;
  void onBecameVisible() override {
    ++visible;
    g_visibilityLog.push_back(sceneObject().name() + " visible");
  }
  void onBecameInvisible() override {
    ++invisible;
    g_visibilityLog.push_back(sceneObject().name() + " invisible");
    // Destroying the object from inside its own hook must work. The name is logged first, while
    // the object is still whole.
    if (destroyWhenInvisible) scene().destroy(sceneObject());
  }
};

TEST_F(RenderTest, LeavingTheViewFiresOnBecameInvisibleOnce) {
  orthoCamera();
  SpriteRenderer& s = sprite("ball", {0, 0, 0}, {0.2f, 0.2f}, Color::white());
  VisibilityProbe& probe = s.sceneObject().addComponent<VisibilityProbe>();
  world.step();
  EXPECT_EQ(probe.visible, 1);
  EXPECT_TRUE(s.isVisible());
  s.transform().localPosition = {0, 30, 0};
  // Three frames out of view must still give one call: the hook marks the change, not the state.
  world.step(3);
  EXPECT_EQ(probe.invisible, 1);
  EXPECT_FALSE(s.isVisible());
  // The ball is 0.2 high, so it spans y 4.85 to 5.05 and straddles the top edge at 5. Partial
  // overlap is enough to be visible.
  s.transform().localPosition = {0, 4.95f, 0};  // half inside the top edge
  world.step();
  EXPECT_EQ(probe.visible, 2);
  EXPECT_EQ(probe.invisible, 1);
}

TEST_F(RenderTest, VisibilityHooksFollowEngineRules) {
  // The log is global and keeps entries from tests that ran earlier in the same process.
  g_visibilityLog.clear();
  orthoCamera();
  // Made outside the view: never seen, so never reported invisible.
  sprite("pooled", {-100, -100, 0}, {1, 1}, Color::white())
      .sceneObject()
      .addComponent<VisibilityProbe>();
  // A disabled component still hears about its object (an effect enables itself so).
  sprite("effect", {0, 0, 0}, {1, 1}, Color::white())
      .sceneObject()
      .addComponent<VisibilityProbe>()
      .setEnabled(false);
  // Destroyed while visible: it gets nothing more.
  SpriteRenderer& doomed = sprite("doomed", {1, 0, 0}, {1, 1}, Color::white());
  doomed.sceneObject().addComponent<VisibilityProbe>();
  // Leaving the view destroys it, as a ball does.
  SpriteRenderer& ball = sprite("ball", {2, 0, 0}, {1, 1}, Color::white());
  ball.sceneObject().addComponent<VisibilityProbe>().destroyWhenInvisible = true;
  // Switched off while visible: counts as unseen without a call, seen again when back.
  SpriteRenderer& hidden = sprite("hidden", {-1, 0, 0}, {1, 1}, Color::white());
  hidden.sceneObject().addComponent<VisibilityProbe>();
  // The plain reference to the ball dangles once the hook has destroyed it; the Ref turns false
  // instead and can still be asked.
  const Ref<SceneObject> ballRef(ball.sceneObject());
  world.step();
  EXPECT_EQ(g_visibilityLog, (std::vector<std::string>{"effect visible", "doomed visible",
                                                       "ball visible", "hidden visible"}));
  g_visibilityLog.clear();
  scene().destroy(doomed.sceneObject());
  ball.transform().localPosition = {50, 0, 0};
  hidden.setEnabled(false);
  world.step(3);
  // One entry for three sprites that went away: destroying and disabling make no call, only
  // leaving the view does.
  EXPECT_EQ(g_visibilityLog, (std::vector<std::string>{"ball invisible"}));
  EXPECT_FALSE(ballRef);
  EXPECT_FALSE(hidden.isVisible());
  hidden.setEnabled(true);
  world.step();
  // The log still holds the ball's entry, so only the newest one is compared.
  EXPECT_EQ(g_visibilityLog.back(), "hidden visible");
}

TEST_F(RenderTest, AnyActiveCameraMakesARendererVisible) {
  orthoCamera();
  SceneObject& second = scene().createObject("second camera");
  // At x = 100 this camera sees a place the main camera at x = 0 does not, so the sprite's
  // visibility hangs on this camera alone.
  second.transform().localPosition = {100, 0, -10};
  second.addComponent<Camera>().orthographic = true;
  VisibilityProbe& probe = sprite("far", {100, 0, 0}, {1, 1}, Color::white())
                               .sceneObject()
                               .addComponent<VisibilityProbe>();
  world.step();
  EXPECT_EQ(probe.visible, 1);
  second.setActive(false);
  world.step();
  EXPECT_EQ(probe.invisible, 1);
}

// With the null back end only renderers whose object hears the hooks are followed; each
// change below is one the phase must see on such a renderer.
TEST_F(RenderTest, HeardRendererFollowsMovesHidingAndReparentingWithoutDrawing) {
  orthoCamera();
  SceneObject& far = scene().createObject("far parent");
  far.transform().localPosition = {100, 0, 0};
  SpriteRenderer& s = sprite("ball", {0, 0, 0}, {1, 1}, Color::white());
  VisibilityProbe& probe = s.sceneObject().addComponent<VisibilityProbe>();
  SpriteRenderer& unheard = sprite("unheard", {0, 0, 0}, {1, 1}, Color::white());
  // The call counts are running totals and a row starts from the state the row before it left, so
  // rows cannot be reordered or dropped without new numbers. The re-parenting row passes false to
  // keep the local position: (0, 0, 0) under a parent at x = 100 puts the sprite at world x = 100,
  // out of view.
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool visible;
    int visibleCalls, invisibleCalls;
  };
  const Case cases[] = {
      {"made in view", [] {}, true, 1, 0},
      {"moved out",
       [&] {
         s.transform().localPosition = {0, 30, 0};
       },
       false, 1, 1},
      {"moved back",
       [&] {
         s.transform().localPosition = {0, 0, 0};
       },
       true, 2, 1},
      {"hidden: unseen without a call", [&] { s.sceneObject().setActive(false); }, false, 2, 1},
      {"shown", [&] { s.sceneObject().setActive(true); }, true, 3, 1},
      {"re-parented under a far parent", [&] { s.transform().setParent(&far.transform(), false); },
       false, 3, 2},
      {"the parent moves into view",
       [&] {
         far.transform().localPosition = {0, 0, 0};
       },
       true, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    world.step();
    EXPECT_EQ(s.isVisible(), c.visible);
    EXPECT_EQ(probe.visible, c.visibleCalls);
    EXPECT_EQ(probe.invisible, c.invisibleCalls);
  }
  EXPECT_FALSE(unheard.isVisible());  // nothing asks, so nothing is computed
  // A renderer that really draws has to work out visibility for the sprites without a listener
  // too.
  offscreen();
  world.step();
  EXPECT_TRUE(unheard.isVisible());
}

TEST_F(RenderTest, AListenerAddedAfterTheRendererWokeIsHeard) {
  orthoCamera();
  SpriteRenderer& s = sprite("late", {0, 0, 0}, {1, 1}, Color::white());
  // This frame passes without a listener. The probe added afterwards must still get its first
  // visible call, although the sprite has not moved since.
  world.step();
  VisibilityProbe& probe = s.sceneObject().addComponent<VisibilityProbe>();
  world.step();
  EXPECT_EQ(probe.visible, 1);
  s.transform().localPosition = {0, 30, 0};
  world.step();
  EXPECT_EQ(probe.invisible, 1);
}

}  // namespace
