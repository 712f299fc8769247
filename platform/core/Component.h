#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/core/FrameTask.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

class Scene;
struct Contact;
struct PointerEvent;

// Base of every behaviour on a scene object. Hook order, as the frame loop runs them:
//   on creation:   awake(), then onEnable() if the object is active and the component enabled
//   each frame:    app events (onApplicationFocus / onApplicationPause)
//                  input: pointer hooks of UI elements and the touch area
//                  fixed steps: physics, then onContactBegin() to objects still alive
//                  start() once, before the first update of an active, enabled component
//                  update() of active, enabled components, in creation order
//                  FrameTask resumption
//                  animators, particles and other per-frame systems
//                  visibility: onBecameVisible() / onBecameInvisible()
//                  rendering
//                  end of frame: destruction (onDisable() if enabled, then onDestroy())
//   activation:    onEnable() / onDisable() whenever the effective state changes
// A component belongs to one SceneObject for its whole life; it never outlives it.
class Component : public Object {
 public:
  Component() = default;
  // A component with a kind changes the scene's shape (Object::shapeVersion) as it goes.
  ~Component() override;

  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onContactBegin(const Contact&) {}
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}
  virtual void onApplicationFocus(bool) {}
  virtual void onApplicationPause(bool) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}

  [[nodiscard]] SceneObject& sceneObject() const { return *m_object; }
  [[nodiscard]] Transform& transform() const { return m_object->transform(); }
  [[nodiscard]] Scene& scene() const;
  [[nodiscard]] bool enabled() const { return m_enabled; }
  void setEnabled(bool e);
  [[nodiscard]] bool isActiveAndEnabled() const {
    return m_enabled && m_object->activeInHierarchy();
  }
  [[nodiscard]] bool hasStarted() const { return m_started; }

  // Hooks a component class overrides, found when it is added, so the frame loop visits
  // only the components that have something to do in a phase.
  enum Hook : std::uint8_t { kUpdateHook = 1, kVisibilityHooks = 2 };
  template <class T>
  [[nodiscard]] static constexpr std::uint8_t hooksOf() {
    // A class declares a hook when the name no longer means Component's own; one that
    // hides the name from us (private, overloaded) counts as declaring it.
    using Plain = void (Component::*)();
    constexpr bool update = [] {
      if constexpr (requires { &T::update; }) {
        return !std::is_same_v<decltype(&T::update), Plain>;
      } else {
        return true;
      }
    }();
    constexpr bool visible = [] {
      if constexpr (requires { &T::onBecameVisible; }) {
        return !std::is_same_v<decltype(&T::onBecameVisible), Plain>;
      } else {
        return true;
      }
    }();
    constexpr bool invisible = [] {
      if constexpr (requires { &T::onBecameInvisible; }) {
        return !std::is_same_v<decltype(&T::onBecameInvisible), Plain>;
      } else {
        return true;
      }
    }();
    return static_cast<std::uint8_t>((update ? kUpdateHook : 0) |
                                     (visible || invisible ? kVisibilityHooks : 0));
  }
  [[nodiscard]] bool hasHook(Hook h) const { return (m_hooks & h) != 0; }

  // A small number a family of components sets for itself (0 for most), so a system that
  // looks for its own kinds on many objects compares a byte instead of casting. Setting one
  // (in the constructor) and freeing such a component change Object::shapeVersion, so a
  // system that caches what it found may key on that.
  [[nodiscard]] std::uint8_t kind() const { return m_kind; }

  // Runs the task's first step now; later steps run in the frame loop. The task
  // dies with this component.
  TaskHandle startTask(FrameTask task);

 protected:
  void setKind(std::uint8_t kind) {
    noteShapeChange();
    m_kind = kind;
  }

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* m_object = nullptr;
  std::uint64_t m_order = 0;  // creation order in the scene
  size_t m_slot = 0;          // index in the scene's component list
  std::uint8_t m_hooks = 0;
  std::uint8_t m_kind = 0;
  bool m_startQueued = false;
  bool m_enabled = true;
  bool m_started = false;
  bool m_awoken = false;
  bool m_enabledCalled = false;  // onEnable ran and onDisable has not yet
  bool m_destroyCalled = false;
};
