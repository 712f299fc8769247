/*
 * Runs small scenes frame by frame and compares what the components wrote to a shared log with the
 * exact sequence expected. Components append to that log from their hooks or destructors, so one
 * vector shows both which calls ran and in what order. Starts come before updates within a frame,
 * and both follow creation order. Other tests ask the objects for their active or destroyed state
 * directly after changing the hierarchy, with no frame in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

// The frame loop keeps components waiting for start() and those with update() in lists of
// their own, and caches the hierarchy's active and destroyed states; what it runs must be
// what a walk over every component in creation order would run.
namespace {

// Lives at file scope because the components writing to it belong to the scene, and some write
// while being destroyed. It outlasts the fixture's world, so each test begins by clearing it.
std::vector<std::string> g_log;

class Logged : public Component {
 public:
  explicit Logged(std::string id) : m_id(std::move(id)) {}
  void start() override { g_log.push_back(m_id + ".start"); }
  void update() override { g_log.push_back(m_id + ".update"); }

 private:
  std::string m_id;
};

class FrameListsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  TestWorld world;
  Scene& scene() { return world.scene(); }
};

struct Quiet : Component {};
struct Updating : Component {
  void update() override {}
};
struct Seeing : Component {
  void onBecameInvisible() override {}
};
// Declares nothing itself; the hook has to be found through its base.
struct UpdatingChild : Updating {};
// The override is private here, as class members are by default, so code outside the class cannot
// name it.
class Hidden : public Component {
  void update() override {}
};

TEST(ComponentHooks, AClassHasTheHooksItOrABaseDeclares) {
  EXPECT_EQ(Component::hooksOf<Quiet>(), 0);
  EXPECT_EQ(Component::hooksOf<Updating>(), Component::kUpdateHook);
  EXPECT_EQ(Component::hooksOf<UpdatingChild>(), Component::kUpdateHook);
  // One of the visibility callbacks is enough to get the whole kVisibilityHooks value.
  EXPECT_EQ(Component::hooksOf<Seeing>(), Component::kVisibilityHooks);
  // Declared out of sight: taken as declared, so it still runs.
  EXPECT_EQ(Component::hooksOf<Hidden>(), Component::kUpdateHook);
}

TEST_F(FrameListsTest, AComponentAddedDuringAnUpdateStartsAndUpdatesFromTheNextFrame) {
  struct Spawner : Component {
    void update() override {
      // Without this guard a new component would be added in every frame and the second frame's
      // log would hold another "spawn".
      if (spawned) return;
      spawned = true;
      g_log.push_back("spawn");
      sceneObject().addComponent<Logged>("late");
    }
    bool spawned = false;
  };
  scene().createObject("a").addComponent<Spawner>();
  // The new component exists before this frame ends, yet neither its start nor its update may run
  // in it; both come in the next step, start first.
  world.step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"spawn"}));
  world.step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"spawn", "late.start", "late.update"}));
}

TEST_F(FrameListsTest, OneDestroyedBeforeItsFirstUpdateNeverStartsNorUpdates) {
  SceneObject& doomed = scene().createObject("doomed");
  doomed.addComponent<Logged>("doomed");
  // The component is already waiting for its start when its object is destroyed. The second object
  // shows that dropping it does not stop the ones created after it.
  doomed.destroy();
  scene().createObject("kept").addComponent<Logged>("kept");
  world.step(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"kept.start", "kept.update", "kept.update"}));
}

// Ready components start in creation order, whenever they became ready; one that becomes
// ready during the pass starts in it only if it comes later in creation order.
TEST_F(FrameListsTest, StartsKeepCreationOrderAcrossLateActivation) {
  // Wakes one object created before it and one created after it from inside its own start(), that
  // is, in the middle of the start pass.
  struct Activator : Component {
    SceneObject* earlier = nullptr;
    SceneObject* later = nullptr;
    void start() override {
      g_log.push_back("activator.start");
      earlier->setActive(true);
      later->setActive(true);
    }
  };
  SceneObject& first = scene().createObject("first");
  // Switched off before the component is added, so it is not ready at any point until the
  // activator wakes it.
  first.setActive(false);
  first.addComponent<Logged>("first");
  SceneObject& second = scene().createObject("second");
  second.addComponent<Logged>("second");
  Activator& activator = scene().createObject("activator").addComponent<Activator>();
  SceneObject& fourth = scene().createObject("fourth");
  fourth.setActive(false);
  fourth.addComponent<Logged>("fourth");
  activator.earlier = &first;
  activator.later = &fourth;
  // The pass goes second, activator, fourth. By the time the activator wakes both objects, the
  // place of first has gone by while that of fourth is still to come. The update pass then skips
  // first too, since a component is not updated before it has started.
  world.step();
  // first became ready behind the pass: it waits a frame; fourth is ahead of it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"second.start", "activator.start", "fourth.start",
                                             "second.update", "fourth.update"}));
  g_log.clear();
  world.step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"first.start", "first.update", "second.update",
                                             "fourth.update"}));
}

TEST_F(FrameListsTest, ADisabledComponentStartsWhenEnabledAgain) {
  Logged& c = scene().createObject("a").addComponent<Logged>("a");
  c.setEnabled(false);
  // Two frames pass so that a start merely put off by one frame would show up in the log.
  world.step(2);
  EXPECT_TRUE(g_log.empty());
  c.setEnabled(true);
  world.step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.start", "a.update"}));
}

TEST_F(FrameListsTest, ComponentsStartInCreationOrderNotInTheOrderTheyBecameReady) {
  SceneObject& early = scene().createObject("early");
  early.setActive(false);
  early.addComponent<Logged>("early");
  // A frame runs while the older object is inactive, so the pass has already gone by it once. When
  // both are ready in the next frame, the older one must still be put in front.
  world.step();
  scene().createObject("late").addComponent<Logged>("late");
  early.setActive(true);
  world.step();
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"early.start", "late.start", "early.update", "late.update"}));
}

TEST_F(FrameListsTest, CachedActiveStateFollowsToggledParentsAndReparenting) {
  SceneObject& root = scene().createObject("root");
  SceneObject& mid = scene().createObject("mid", &root);
  SceneObject& leaf = scene().createObject("leaf", &mid);
  SceneObject& other = scene().createObject("other");
  SceneObject& offSelf = scene().createObject("offSelf", &leaf);
  offSelf.setActive(false);
  // Reading all four states after each change also fills their caches again, so the following
  // change always has stored values to make stale.
  const auto states = [&] {
    return std::vector<bool>{root.activeInHierarchy(), mid.activeInHierarchy(),
                             leaf.activeInHierarchy(), offSelf.activeInHierarchy()};
  };
  struct Case {
    const char* step;
    std::function<void()> change;
    std::vector<bool> expected;  // root, mid, leaf, offSelf
  };
  // The cases form one sequence on the same objects, so their order matters. For example, mid is
  // switched off while root is off, which changes no visible state; when root comes back on, mid
  // and all below it must still be inactive. offSelf stays inactive under active parents until its
  // own flag is set in the last case.
  const Case cases[] = {
      {"as built", [] {}, {true, true, true, false}},
      {"root off", [&] { root.setActive(false); }, {false, false, false, false}},
      {"mid off under an inactive root",
       [&] { mid.setActive(false); },
       {false, false, false, false}},
      {"root on, mid still off", [&] { root.setActive(true); }, {true, false, false, false}},
      {"leaf moved under an active root",
       [&] { leaf.transform().setParent(&other.transform()); },
       {true, false, true, false}},
      {"its new parent off", [&] { other.setActive(false); }, {true, false, false, false}},
      {"leaf back under the inactive mid",
       [&] { leaf.transform().setParent(&mid.transform()); },
       {true, false, false, false}},
      {"mid on", [&] { mid.setActive(true); }, {true, true, true, false}},
      {"offSelf on", [&] { offSelf.setActive(true); }, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.change();
    EXPECT_EQ(states(), c.expected);
  }
}

TEST_F(FrameListsTest, CachedDestroyedStateCoversTheSubtreeAndLeavesWithADetachedChild) {
  SceneObject& ball = scene().createObject("ball");
  SceneObject& trail = scene().createObject("trail", &ball);
  SceneObject& spark = scene().createObject("spark", &trail);
  // Only ball carries the mark itself. spark, two levels down, counts as destroyed through its
  // ancestors, which is why its two queries differ.
  ball.destroy();
  EXPECT_TRUE(spark.isDestroyedInHierarchy());
  EXPECT_FALSE(spark.isDestroyed());
  // Detaching before any frame runs takes trail out of the doomed subtree, and spark goes with it
  // although its own parent did not change.
  trail.transform().setParent(nullptr);
  EXPECT_FALSE(trail.isDestroyedInHierarchy());
  EXPECT_FALSE(spark.isDestroyedInHierarchy());
  EXPECT_TRUE(ball.isDestroyedInHierarchy());
}

// Freed handles are reused in the order objects are freed, so the order is kept: rounds
// over the objects in creation order, each freeing the destroyed ones left childless (a
// round may free a parent made after its child once that child is gone).
TEST_F(FrameListsTest, DestroyedObjectsAreFreedChildrenFirstInCreationOrder) {
  struct FreeLog : Component {
    // The name is read in the destructor, so the object must still be alive and named while its
    // components are being destroyed.
    ~FreeLog() override { g_log.push_back(sceneObject().name()); }
  };
  const auto make = [](Scene& s, const char* name, SceneObject* parent = nullptr) -> SceneObject& {
    SceneObject& o = s.createObject(name, parent);
    o.addComponent<FreeLog>();
    return o;
  };
  struct Case {
    const char* shape;
    std::function<void(Scene&)> build;
    std::vector<std::string> expected;
  };
  // In the chain, the first round passes over a and b, which still have children, and frees c and
  // d; the second frees b and the third a. In the other case x goes first, which leaves p
  // childless before the same round reaches it, so x, p and y all go in one round.
  const Case cases[] = {
      {"a chain and a leaf",
       [&](Scene& s) {
         SceneObject& a = make(s, "a");
         SceneObject& b = make(s, "b", &a);
         make(s, "c", &b);
         SceneObject& d = make(s, "d");
         a.destroy();
         d.destroy();
       },
       {"c", "d", "b", "a"}},
      {"a child made before its parent",
       [&](Scene& s) {
         SceneObject& x = make(s, "x");
         make(s, "kept");
         SceneObject& p = make(s, "p");
         SceneObject& y = make(s, "y");
         // Parenting after creation is what makes the child older than its parent; objects created
         // with a parent argument are always younger than it.
         x.transform().setParent(&p.transform());
         p.destroy();
         y.destroy();
       },
       {"x", "p", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    TestWorld w;
    c.build(w.scene());
    // Components that outlive the step, such as the one on "kept", may log when their world is
    // torn down at the end of a case. Clearing right before the step leaves only the names freed
    // by it.
    g_log.clear();
    // A single frame has to free the whole subtree, however many rounds that takes.
    w.step();
    EXPECT_EQ(g_log, c.expected);
    g_log.clear();
  }
}

}  // namespace
