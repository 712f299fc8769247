#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class Component;
class Scene;

// A node of the scene tree: name, tag, active flag, transform and components.
// Owned by its Scene; destroyed only through Scene::destroy (deferred to the end
// of the frame). Components are owned here and kept in the order they were added.
class SceneObject final : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  [[nodiscard]] const std::string& name() const { return m_name; }
  void setName(std::string n) { m_name = std::move(n); }
  [[nodiscard]] const std::string& tag() const { return m_tag; }
  void setTag(std::string t) { m_tag = std::move(t); }
  [[nodiscard]] bool compareTag(std::string_view t) const { return m_tag == t; }
  [[nodiscard]] int layer() const { return m_layer; }
  void setLayer(int l) { m_layer = l; }

  [[nodiscard]] bool activeSelf() const { return m_active; }
  // Kept as the tree changes, so asking costs nothing.
  [[nodiscard]] bool activeInHierarchy() const { return m_activeInHierarchy; }
  // Fires onEnable/onDisable on the components whose effective state changes.
  void setActive(bool active);
  [[nodiscard]] bool isDestroyed() const { return m_destroyed; }
  // This object or an ancestor is marked for destruction at the end of the frame.
  [[nodiscard]] bool isDestroyedInHierarchy() const { return m_destroyedInHierarchy; }
  // Marks this object and its subtree for destruction at the end of the frame.
  void destroy();

  [[nodiscard]] Transform& transform() { return m_transform; }
  [[nodiscard]] const Transform& transform() const { return m_transform; }
  [[nodiscard]] Scene& scene() const { return m_scene; }
  [[nodiscard]] SceneObject* parent() const;
  // Direct child by name or path "a/b"; nullptr when absent.
  [[nodiscard]] SceneObject* findChild(std::string_view path) const;

  // Creates a component; awake() (and onEnable() when active) run before this returns,
  // unless the scene is inside a build batch, which runs them when the batch ends.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), T::template hooksOf<T>());
    return ref;
  }
  template <class T>
  [[nodiscard]] T* getComponent() const {
    for (const auto& c : m_components) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T& getOrAddComponent() {
    if (T* t = getComponent<T>()) return *t;
    return addComponent<T>();
  }
  // This object first, then its descendants depth first in hierarchy order.
  template <class T>
  [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visit(includeInactive, [&](const SceneObject& o) {
      found = o.getComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    visit(includeInactive, [&](const SceneObject& o) {
      for (const auto& c : o.m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
      return false;
    });
    return out;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
    return m_components;
  }
  // A component here overrides onBecameVisible() or onBecameInvisible().
  [[nodiscard]] bool hearsVisibility() const { return m_visibilityListeners > 0; }

 private:
  friend class Transform;
  friend class Scene;
  void attach(std::unique_ptr<Component> c, std::uint8_t hooks);
  void hierarchyActivationChanged(bool wasActive);
  // Recomputes the cached hierarchy states of this subtree from the parent's.
  void refreshHierarchyState();
  void propagateActivation(bool active, bool isRoot);
  // Depth-first walk; stops when f returns true.
  template <class F>
  bool visit(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy()) return false;
    if (f(*this)) return true;
    for (const Transform* t : m_transform.children()) {
      if (t->sceneObject().visit(includeInactive, f)) return true;
    }
    return false;
  }

  Scene& m_scene;
  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_active = true;
  bool m_destroyed = false;
  bool m_activeInHierarchy = true;
  bool m_destroyedInHierarchy = false;
  int m_visibilityListeners = 0;
  size_t m_slot = 0;  // index in the scene's object list
  Transform m_transform;
  std::vector<std::unique_ptr<Component>> m_components;
};
