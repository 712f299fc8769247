#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

Scene::Scene(std::string name) : m_name(std::move(name)) {}

Scene::~Scene() {
  m_tearingDown = true;
  for (auto& o : m_objects) {
    if (o && !o->m_destroyed) markDestroyed(*o);
  }
  flushDestroyed();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  m_objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *m_objects.back();
  o.m_slot = m_objects.size() - 1;
  if (parent) o.transform().setParent(&parent->transform(), false);
  return o;
}

SceneObject& Scene::instantiate(const Template& tpl, SceneObject* parent) {
  beginBatch();
  SceneObject& root = createObject(tpl.name(), parent);
  try {
    tpl.build(root);
  } catch (...) {
    endBatch();
    throw;
  }
  endBatch();
  return root;
}

SceneObject& Scene::instantiate(const Template& tpl, Vec3 position, SceneObject* parent) {
  beginBatch();
  SceneObject& root = createObject(tpl.name(), parent);
  root.transform().setPosition(position);
  try {
    tpl.build(root);
  } catch (...) {
    endBatch();
    throw;
  }
  endBatch();
  return root;
}

void Scene::registerComponent(Component& c) {
  c.m_order = m_nextOrder++;
  c.m_slot = m_components.size();
  m_components.push_back(&c);
  if (c.hasHook(Component::kUpdateHook)) m_updaters.push_back(&c);
  if (m_batchDepth > 0) {
    m_pendingAwake.push_back(&c);
  } else {
    awaken(c);
  }
}

void Scene::awaken(Component& c) {
  c.m_awoken = true;
  queueStart(c);
  c.awake();
  if (!c.m_destroyCalled && c.isActiveAndEnabled() && !c.m_enabledCalled) {
    c.m_enabledCalled = true;
    c.onEnable();
  }
}

void Scene::endBatch() {
  if (--m_batchDepth > 0) return;
  // The list is taken out first: an awake that instantiates opens and closes a batch of its
  // own, which must wake just its new objects, before instantiate returns, and not this list
  // over again.
  std::vector<Component*> batch;
  batch.swap(m_pendingAwake);
  for (Component* c : batch) awaken(*c);
}

void Scene::destroy(SceneObject& o) {
  if (o.m_destroyed) return;
  markDestroyed(o);
}

void Scene::markDestroyed(SceneObject& o) {
  // Only o is marked now: its subtree is taken as it stands at the flush, so a
  // child detached before the end of the frame survives.
  o.m_destroyed = true;
  o.refreshHierarchyState();
  m_destroyQueue.push_back(&o);
}

void Scene::expandSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (Transform* t : o.transform().children()) {
    SceneObject& c = t->sceneObject();
    c.m_destroyed = true;
    c.m_destroyedInHierarchy = true;
    expandSubtree(c, out);
  }
}

SceneObject* Scene::find(std::string_view name, bool includeInactive) const {
  for (const auto& o : m_objects) {
    if (!o || o->m_destroyed || o->name() != name) continue;
    if (includeInactive || o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  for (const auto& o : m_objects) {
    if (o && !o->transform().parent()) out.push_back(o.get());
  }
  return out;
}

void Scene::addSystem(std::type_index type, std::unique_ptr<SceneSystem> s) {
  m_systemIndex[type] = s.get();
  auto pos = std::upper_bound(m_systems.begin(), m_systems.end(), s->order(),
                              [](int order, const auto& x) { return order < x->order(); });
  m_systems.insert(pos, std::move(s));
}

template <class F>
void Scene::forEachLive(F&& f) {
  // Snapshot of the count: components created during the walk wait for the next frame.
  const size_t count = m_components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_components[i];
    if (!c || c->m_destroyCalled || c->m_object->isDestroyedInHierarchy()) continue;
    f(*c);
  }
}

void Scene::dispatchFocus(bool focused) {
  forEachLive([&](Component& c) {
    if (c.isActiveAndEnabled()) c.onApplicationFocus(focused);
  });
}

void Scene::dispatchPause(bool paused) {
  forEachLive([&](Component& c) {
    if (c.isActiveAndEnabled()) c.onApplicationPause(paused);
  });
}

void Scene::runInput() {
  for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->input();
}

void Scene::runFixedStep(float dt) {
  for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->fixedStep(dt);
}

void Scene::queueStart(Component& c) {
  if (c.m_startQueued || c.m_started) return;
  c.m_startQueued = true;
  m_startQueue.push_back(&c);
}

void Scene::runStarts() {
  if (m_startQueue.empty()) return;
  // As a walk over all components in creation order would: those created during the
  // walk, and those that become ready behind the walk's position, wait for the next
  // frame; those that become ready ahead of it start in this one.
  const std::uint64_t limit = m_nextOrder;
  const auto byOrder = [](const Component* a, const Component* b) {
    return a->m_order < b->m_order;
  };
  std::vector<Component*> walk;
  walk.swap(m_startQueue);
  std::sort(walk.begin(), walk.end(), byOrder);
  std::vector<Component*> later;
  std::uint64_t at = 0;
  for (size_t i = 0;; ++i) {
    for (Component* c : m_startQueue) {
      if (c->m_order >= limit || c->m_order < at) {
        later.push_back(c);
      } else {
        walk.insert(std::upper_bound(walk.begin() + static_cast<long>(i), walk.end(), c, byOrder),
                    c);
      }
    }
    m_startQueue.clear();
    if (i == walk.size()) break;
    Component& c = *walk[i];
    at = c.m_order;
    if (c.m_destroyCalled || c.m_started) {
      c.m_startQueued = false;
    } else if (c.m_object->isDestroyedInHierarchy()) {
      later.push_back(&c);  // it starts after all if its object is taken out before the flush
    } else if (!c.isActiveAndEnabled()) {
      c.m_startQueued = false;  // queued again when it becomes active and enabled
    } else {
      c.m_startQueued = false;
      c.m_started = true;
      c.start();
    }
  }
  m_startQueue.swap(later);
}

void Scene::runUpdates() {
  // Index walk over the count at the start: components created now update next frame.
  const size_t count = m_updaters.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_updaters[i];
    if (c->m_destroyCalled || c->m_object->isDestroyedInHierarchy()) continue;
    if (c->m_started && c->isActiveAndEnabled()) c->update();
  }
}

void Scene::runTasks() {
  m_tasks.resumeDue();
}

void Scene::runLateUpdate() {
  for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->lateUpdate();
}

void Scene::runVisibility() {
  for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->visibility();
}

void Scene::destroyNow(SceneObject& o) {
  for (size_t i = 0; i < o.m_components.size(); ++i) {
    Component& c = *o.m_components[i];
    if (c.m_destroyCalled) continue;
    if (c.m_enabledCalled) {
      c.m_enabledCalled = false;
      c.onDisable();
    }
    c.m_destroyCalled = true;
    m_components[c.m_slot] = nullptr;
    ++m_componentNulls;
    if (c.m_awoken) c.onDestroy();
    m_tasks.killOwnedBy(c);
  }
}

void Scene::forgetDestroyedComponents() {
  const auto gone = [](const Component* c) { return c->m_destroyCalled; };
  std::erase_if(m_pendingAwake, gone);
  std::erase_if(m_startQueue, gone);
  std::erase_if(m_updaters, gone);
  if (2 * m_componentNulls <= m_components.size()) return;
  std::erase(m_components, nullptr);
  m_componentNulls = 0;
  for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->m_slot = i;
}

void Scene::flushDestroyed() {
  // Last in the frame: every phase before this may still read a destroyed object,
  // and handles to it must stay valid until no phase is walking the scene.
  if (m_destroyQueue.empty()) return;
  std::vector<SceneObject*> doomed;
  while (!m_destroyQueue.empty()) {
    std::vector<SceneObject*> queued;
    queued.swap(m_destroyQueue);
    const size_t first = doomed.size();
    for (SceneObject* o : queued) expandSubtree(*o, doomed);
    // Hooks may queue more.
    for (size_t i = first; i < doomed.size(); ++i) destroyNow(*doomed[i]);
  }
  forgetDestroyedComponents();
  freeObjects(doomed);
}

int Scene::height(const SceneObject& o) {
  int h = 1;
  for (const Transform* t : o.transform().children()) h = std::max(h, 1 + height(t->sceneObject()));
  return h;
}

void Scene::freeObjects(std::vector<SceneObject*>& doomed) {
  // Children before parents, so no object is freed while a child still links to it:
  // rounds over the list in creation order, each freeing the destroyed objects left
  // without children. Freed handles are reused in that order, so it must not change.
  std::sort(doomed.begin(), doomed.end(),
            [](const SceneObject* a, const SceneObject* b) { return a->m_slot < b->m_slot; });
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  const bool childrenAfterParents =
      std::all_of(doomed.begin(), doomed.end(), [](const SceneObject* o) {
        const auto& children = o->transform().children();
        return std::all_of(children.begin(), children.end(),
                           [&](const Transform* c) { return c->sceneObject().m_slot > o->m_slot; });
      });
  if (!childrenAfterParents) {
    freeByRounds();
    return;
  }
  // Then a round reaches a parent before its children, so round n frees the objects n
  // levels above the leaves, and only the destroyed objects need visiting.
  std::vector<std::pair<int, SceneObject*>> order;
  order.reserve(doomed.size());
  for (SceneObject* o : doomed) order.emplace_back(height(*o), o);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [h, o] : order) {
    m_objects[o->m_slot].reset();
    ++m_objectNulls;
  }
  if (2 * m_objectNulls > m_objects.size()) compactObjects();
}

void Scene::compactObjects() {
  std::erase(m_objects, nullptr);
  m_objectNulls = 0;
  for (size_t i = 0; i < m_objects.size(); ++i) m_objects[i]->m_slot = i;
}

void Scene::freeByRounds() {
  // A child made before its parent: a round may free a parent whose last child it freed
  // earlier in the same round, as erasing in place does.
  compactObjects();
  const auto childless = [](const std::unique_ptr<SceneObject>& p) {
    return p->m_destroyed && p->transform().childCount() == 0;
  };
  do {
    std::erase_if(m_objects, childless);
  } while (std::any_of(m_objects.begin(), m_objects.end(),
                       [](const auto& p) { return p->m_destroyed; }));
  compactObjects();
}
