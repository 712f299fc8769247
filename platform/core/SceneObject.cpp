/*
 * Keeps each object's cached active and destroyed states in step with its parent's and turns
 * activation changes into onEnable and onDisable calls. setActive refreshes the subtree's cache
 * first and walks it again for the hooks, so a hook reads the new states. An attached component
 * goes to the scene, which wakes it at once or when the batch ends.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

SceneObject::SceneObject(Scene& scene, std::string name)
    : m_scene(scene), m_name(std::move(name)), m_transform(*this) {}

SceneObject::~SceneObject() {
  m_transform.detach();
  for (Transform* c : m_transform.children()) {
    c->m_parent = nullptr;
    c->sceneObject().refreshHierarchyState();
  }
}

void SceneObject::refreshHierarchyState() {
  const SceneObject* p = parent();
  const bool active = m_active && (!p || p->m_activeInHierarchy);
  const bool destroyed = m_destroyed || (p && p->m_destroyedInHierarchy);
  // A child's states depend only on its own flags and these two, so if neither changed, the
  // subtree needs no visit.
  if (active == m_activeInHierarchy && destroyed == m_destroyedInHierarchy) return;
  m_activeInHierarchy = active;
  m_destroyedInHierarchy = destroyed;
  for (Transform* t : m_transform.children()) t->sceneObject().refreshHierarchyState();
}

void SceneObject::setActive(bool active) {
  if (m_active == active) return;
  noteShapeChange();
  const bool wasActive = m_activeInHierarchy;
  m_active = active;
  refreshHierarchyState();
  // Under an inactive parent, setActive(true) gives false before and after, so no hook runs.
  hierarchyActivationChanged(wasActive);
}

void SceneObject::hierarchyActivationChanged(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now != wasActive) propagateActivation(now, true);
}

void SceneObject::propagateActivation(bool active, bool isRoot) {
  if (!isRoot && !m_active) return;  // an inactive-self subtree does not change state
  // Index walk: a hook may add components or children while we go.
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component& c = *m_components[i];
    // A component not yet awoken is left to Scene::awaken, which calls onEnable itself.
    if (!c.m_awoken || !c.m_enabled || c.m_destroyCalled) continue;
    if (active) m_scene.queueStart(c);
    if (active && !c.m_enabledCalled) {
      // Set before the hook, so a nested activation cannot call onEnable twice.
      c.m_enabledCalled = true;
      c.onEnable();
    } else if (!active && c.m_enabledCalled) {
      c.m_enabledCalled = false;
      c.onDisable();
    }
  }
  const std::vector<Transform*> children = m_transform.children();
  for (Transform* t : children) t->sceneObject().propagateActivation(active, false);
}

void SceneObject::destroy() {
  m_scene.destroy(*this);
}

SceneObject* SceneObject::parent() const {
  return m_transform.parent() ? &m_transform.parent()->sceneObject() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view path) const {
  Transform* t = m_transform.find(path);
  return t ? &t->sceneObject() : nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> c, std::uint8_t hooks) {
  c->m_object = this;
  c->m_hooks = hooks;
  // The count rises even while the scene notes nothing; only an object's first listener can list
  // it.
  if (c->hasHook(Component::kVisibilityHooks) && m_visibilityListeners++ == 0 &&
      m_scene.m_noteVisibilityListeners) {
    m_scene.m_newVisibilityListeners.emplace_back(*this);
  }
  Component& ref = *c;
  m_components.push_back(std::move(c));
  // Last, as awake() may run inside this call and needs the object set.
  m_scene.registerComponent(ref);
}
