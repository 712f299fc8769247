/*
 * Pins down the life cycle of scene objects: the order of component hooks, instantiation from
 * templates, delayed destruction, lookups and transforms. Components write to a shared log or to
 * local variables, and the tests compare these after stepping the world. Destruction has two
 * stages, which several tests rely on: destroy() marks the object, and the flush at the end of the
 * frame removes it with the children it still has.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

// Global, so hooks that run while an object is being removed can still write to it. The fixture
// empties it before a test starts.
std::vector<std::string> g_log;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : m_id(std::move(id)) {}
  void awake() override { g_log.push_back(m_id + ".awake"); }
  void start() override { g_log.push_back(m_id + ".start"); }
  void update() override { g_log.push_back(m_id + ".update"); }
  void onEnable() override { g_log.push_back(m_id + ".enable"); }
  void onDisable() override { g_log.push_back(m_id + ".disable"); }
  void onDestroy() override { g_log.push_back(m_id + ".destroy"); }

 private:
  std::string m_id;
};

class SceneCoreTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  TestWorld world;
  Scene& scene() { return world.scene(); }
};

TEST_F(SceneCoreTest, HooksRunInTheDocumentedOrder) {
  SceneObject& parent = scene().createObject("parent");
  parent.addComponent<Recorder>("a");
  SceneObject& child = scene().createObject("child", &parent);
  child.addComponent<Recorder>("b");
  world.step();
  // Both switches happen between two frames. The expected log shows disable and enable for parent
  // and child, but no second start: start belongs to the first frame only.
  parent.setActive(false);
  parent.setActive(true);
  world.step();
  parent.destroy();
  world.step();
  const std::vector<std::string> expected = {
      "a.awake", "a.enable", "b.awake", "b.enable",      // on creation
      "a.start", "b.start", "a.update", "b.update",      // first frame
      "a.disable", "b.disable", "a.enable", "b.enable",  // deactivate, reactivate
      "a.update", "b.update",                            // second frame
      // the frame of destroy: no more updates, then the flush
      "a.disable", "a.destroy", "b.disable", "b.destroy"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(SceneCoreTest, TemplateAwakesAfterTheWholeSubtreeIsBuilt) {
  // The starting value tells failures apart: -1 means awake never ran, 0 means it ran before the
  // builder had set the field, 42 is right.
  int seenField = -1;
  struct Probe : Component {
    int field = 0;
    int* out = nullptr;
    void awake() override { *out = field; }
  };
  // The builder runs again for each instance. It sets the pointer and the field after addComponent
  // has returned, so awake has to wait until the builder is finished; run earlier, it would write
  // through a null pointer.
  const Template tpl("block", [&](SceneObject& root) {
    auto& p = root.addComponent<Probe>();
    p.out = &seenField;
    p.field = 42;
    scene().createObject("hp", &root);
  });
  SceneObject& a = scene().instantiate(tpl);
  EXPECT_EQ(seenField, 42);
  EXPECT_EQ(a.name(), "block");
  ASSERT_NE(a.findChild("hp"), nullptr);
  SceneObject& b = scene().instantiate(tpl, Vec3{1, 2, 3});
  EXPECT_NE(&a, &b);
  EXPECT_EQ(b.transform().position(), (Vec3{1, 2, 3}));
}

// A screen whose awake fills itself from a template: every component wakes once, and the
// cells are awake by the time instantiate returns to the awake that made them.
TEST_F(SceneCoreTest, InstantiatingFromAnAwakeWakesEachComponentOnceBeforeItReturns) {
  const Template cell("cell", [](SceneObject& root) { root.addComponent<Recorder>("cell"); });
  struct Filler : Component {
    const Template* cell = nullptr;
    void awake() override {
      g_log.push_back("filler.awake");
      scene().instantiate(*cell, &sceneObject());
      g_log.push_back("filler.filled");
    }
  };
  // The batch holds awakes back until endBatch(). The filler gets its template pointer only after
  // it was added, so an awake at the moment of adding would dereference null.
  scene().beginBatch();
  SceneObject& screen = scene().createObject("screen");
  screen.addComponent<Recorder>("screen");
  screen.addComponent<Filler>().cell = &cell;
  scene().createObject("after").addComponent<Recorder>("after");
  scene().endBatch();
  // The cell's hooks fall between the two filler lines: a nested instantiate wakes its own objects
  // at once, while "after" keeps its place in the outer batch.
  const std::vector<std::string> expected = {"screen.awake", "screen.enable", "filler.awake",
                                             "cell.awake",   "cell.enable",   "filler.filled",
                                             "after.awake",  "after.enable"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(SceneCoreTest, DestroyedObjectStaysReadableUntilTheEndOfTheFrame) {
  struct Killer : Component {
    Ref<SceneObject> victim;
    bool readInSameFrame = false;
    void update() override {
      // In the second frame the victim is gone and the Ref is false, so the killer does nothing
      // more.
      if (!victim) return;
      victim->destroy();
      // A destroyed object remains a valid target for the rest of the frame; only isDestroyed()
      // gives it away.
      readInSameFrame = victim && victim->name() == "victim" && victim->isDestroyed();
    }
  };
  SceneObject& victim = scene().createObject("victim");
  auto& rec = victim.addComponent<Recorder>("v");
  Ref<Recorder> recRef(rec);
  SceneObject& childOfVictim = scene().createObject("child", &victim);
  Ref<SceneObject> childRef(childOfVictim);
  auto& killer = scene().createObject("killer").addComponent<Killer>();
  killer.victim = &victim;
  Ref<SceneObject> victimRef(victim);
  world.step();
  EXPECT_TRUE(killer.readInSameFrame);
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(recRef);
  EXPECT_FALSE(childRef);
  // Checked now and again a frame later, so a second flush of the same object would show up as a
  // count of 2.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "v.destroy"), 1);
  world.step();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "v.destroy"), 1);
}

TEST_F(SceneCoreTest, ChildDetachedBeforeTheFlushSurvivesItsParent) {
  SceneObject& ball = scene().createObject("ball");
  SceneObject& trail = scene().createObject("trail", &ball);
  Ref<SceneObject> trailRef(trail);
  ball.destroy();
  // The flush goes by the hierarchy it finds at the end of the frame. Detached after destroy() but
  // before the step, the trail is no longer under the ball and is spared.
  trail.transform().setParent(nullptr);
  world.step();
  ASSERT_TRUE(trailRef);
  EXPECT_EQ(scene().find("ball"), nullptr);
}

TEST_F(SceneCoreTest, LookupsFollowHierarchyOrderDepthFirst) {
  struct Tagged : Component {
    int id;
    explicit Tagged(int i) : id(i) {}
  };
  SceneObject& root = scene().createObject("root");
  SceneObject& a = scene().createObject("a", &root);
  SceneObject& a1 = scene().createObject("a1", &a);
  SceneObject& b = scene().createObject("b", &root);
  // Added in the order 3, 2, 1, so a result of 1, 2, 3 can only come from walking the hierarchy,
  // not from the order of creation.
  b.addComponent<Tagged>(3);
  a1.addComponent<Tagged>(2);
  a.addComponent<Tagged>(1);
  SceneObject& hidden = scene().createObject("hidden", &root);
  hidden.addComponent<Tagged>(4);
  // Inactive objects are left out of lookups unless the caller passes true, both for components
  // and for find().
  hidden.setActive(false);

  std::vector<int> ids;
  for (Tagged* t : root.getComponentsInChildren<Tagged>()) ids.push_back(t->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  ids.clear();
  for (Tagged* t : root.getComponentsInChildren<Tagged>(true)) ids.push_back(t->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(root.getComponentInChildren<Tagged>()->id, 1);
  EXPECT_EQ(scene().find("a1"), &a1);
  EXPECT_EQ(scene().find("hidden"), nullptr);
  EXPECT_EQ(scene().find("hidden", true), &hidden);
  EXPECT_EQ(root.findChild("a/a1"), &a1);
}

TEST_F(SceneCoreTest, WorldTransformsComposeThroughParents) {
  SceneObject& parent = scene().createObject("parent");
  parent.transform().localPosition = {1, 0, 0};
  parent.transform().localEulerAngles = {0, 0, 90};
  parent.transform().localScale = {2, 2, 2};
  SceneObject& child = scene().createObject("child", &parent);
  child.transform().localPosition = {1, 0, 0};
  // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved by
  // the parent's (1, 0, 0), which gives (1, 2, 0).
  const Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  // Setting a world position runs the same steps backwards: (5, 5) less (1, 0) is (4, 5), turned
  // back (5, -4), halved (2.5, -2) as the local position.
  child.transform().setPosition({5, 5, 0});
  EXPECT_NEAR(child.transform().position().x, 5, 1e-4);
  EXPECT_NEAR(child.transform().position().y, 5, 1e-4);
  EXPECT_NEAR(child.transform().lossyScale().x, 2, 1e-6);
  // Passing true keeps the world placement. With no parent, local and world are the same, so the
  // local values become 5 and the inherited scale of 2.
  child.transform().setParent(nullptr, true);
  EXPECT_NEAR(child.transform().localPosition.x, 5, 1e-4);
  EXPECT_NEAR(child.transform().localScale.x, 2, 1e-6);
}

}  // namespace
