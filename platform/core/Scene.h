#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/TaskScheduler.h"

class Component;
class Template;
struct Vec3;

// Owns the objects of one scene, their components in creation order, the started
// FrameTasks and the scene's systems, and runs the phases of a frame for them.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& name() const { return m_name; }

  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // Builds a copy of the template under parent; awake() of all its components
  // runs after the whole subtree is built.
  SceneObject& instantiate(const Template& tpl, SceneObject* parent = nullptr);
  SceneObject& instantiate(const Template& tpl, Vec3 position, SceneObject* parent = nullptr);
  // Deferred to the end of the frame; the object stays readable until then.
  void destroy(SceneObject& o);

  // First object with that name in creation order (active ones unless includeInactive).
  [[nodiscard]] SceneObject* find(std::string_view name, bool includeInactive = false) const;
  [[nodiscard]] std::vector<SceneObject*> roots() const;
  [[nodiscard]] size_t objectCount() const { return m_objects.size() - m_objectNulls; }
  template <class T>
  [[nodiscard]] T* findComponent(bool includeInactive = false) const {
    for (Component* c : m_components) {
      if (!c) continue;
      if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled()))
        return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : m_components) {
      if (!c) continue;
      if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled())) {
        out.push_back(t);
      }
    }
    return out;
  }

  [[nodiscard]] TaskScheduler& tasks() { return m_tasks; }

  // Whether the engine's back end draws this scene (set by the engine; true until told).
  [[nodiscard]] bool isDrawn() const { return m_drawn; }
  void setDrawn(bool drawn) { m_drawn = drawn; }
  // From the first call on, the scene notes the objects that gain a component hearing
  // onBecameVisible() / onBecameInvisible(); the visibility phase takes the list each frame.
  void noteVisibilityListeners() { m_noteVisibilityListeners = true; }
  std::vector<Ref<SceneObject>> takeNewVisibilityListeners() {
    return std::exchange(m_newVisibilityListeners, {});
  }

  // The scene's system of type T, created on first use.
  template <class T>
  T& system() {
    auto it = m_systemIndex.find(typeid(T));
    if (it != m_systemIndex.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    addSystem(typeid(T), std::move(owned));
    return ref;
  }
  template <class T>
  [[nodiscard]] T* findSystem() const {
    auto it = m_systemIndex.find(typeid(T));
    return it == m_systemIndex.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Awake of components added inside a batch waits until the outermost batch ends.
  void beginBatch() { ++m_batchDepth; }
  void endBatch();

  // Frame phases, called by the engine's frame loop in this order.
  void dispatchFocus(bool focused);
  void dispatchPause(bool paused);
  void runInput();
  void runFixedStep(float dt);
  void runStarts();
  void runUpdates();
  void runTasks();
  void runLateUpdate();
  void runVisibility();
  void flushDestroyed();

 private:
  friend class Component;
  friend class SceneObject;
  void addSystem(std::type_index type, std::unique_ptr<SceneSystem> s);
  void registerComponent(Component& c);
  // The component may start at the next runStarts (it woke, or became active and enabled).
  void queueStart(Component& c);
  void forgetDestroyedComponents();
  void awaken(Component& c);
  void markDestroyed(SceneObject& o);
  void destroyNow(SceneObject& o);
  static void expandSubtree(SceneObject& o, std::vector<SceneObject*>& out);
  // Levels of the subtree below o, o included.
  static int height(const SceneObject& o);
  void freeObjects(std::vector<SceneObject*>& doomed);
  void freeByRounds();
  void compactObjects();
  template <class F>
  void forEachLive(F&& f);

  std::string m_name;
  // Systems are declared first so they are destroyed after the objects.
  std::vector<std::unique_ptr<SceneSystem>> m_systems;
  std::unordered_map<std::type_index, SceneSystem*> m_systemIndex;
  TaskScheduler m_tasks;
  // Creation order; a freed object leaves a null until the nulls outnumber the rest.
  std::vector<std::unique_ptr<SceneObject>> m_objects;
  size_t m_objectNulls = 0;
  // Creation order; a destroyed component leaves a null in its slot until the list is
  // compacted, once the nulls outnumber the rest.
  std::vector<Component*> m_components;
  size_t m_componentNulls = 0;
  std::uint64_t m_nextOrder = 0;
  // Woken components waiting for their start(), in no order; runStarts sorts them.
  std::vector<Component*> m_startQueue;
  // Components whose class has update(), in creation order.
  std::vector<Component*> m_updaters;
  std::vector<Component*> m_pendingAwake;
  std::vector<SceneObject*> m_destroyQueue;
  std::vector<Ref<SceneObject>> m_newVisibilityListeners;
  int m_batchDepth = 0;
  bool m_drawn = true;
  bool m_noteVisibilityListeners = false;
  bool m_tearingDown = false;
};
