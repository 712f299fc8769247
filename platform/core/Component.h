#pragma once
#include <type_traits>

#include "platform/core/FrameTask.h"
#include "platform/core/Object.h"

class SceneObject;
class Transform;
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
  ~Component() override = default;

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
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Scene& scene() const;
  [[nodiscard]] bool enabled() const { return m_enabled; }
  void setEnabled(bool e);
  [[nodiscard]] bool isActiveAndEnabled() const;
  [[nodiscard]] bool hasStarted() const { return m_started; }

  // Runs the task's first step now; later steps run in the frame loop. The task
  // dies with this component.
  TaskHandle startTask(FrameTask task);

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* m_object = nullptr;
  bool m_enabled = true;
  bool m_started = false;
  bool m_awoken = false;
  bool m_enabledCalled = false;  // onEnable ran and onDisable has not yet
  bool m_destroyCalled = false;
};
