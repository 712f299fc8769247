#pragma once
#include <map>
#include <vector>

#include "platform/core/PointerEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

class Component;
class PointerTarget2D;
class Scene;
class SceneObject;

// Routes this frame's pointer events (Input::frameEvents) in the input phase. The
// topmost UI raycast target under the pointer catches it first, for the nearest
// receiver at or above it (a button, slider, toggle or PointerTarget); a UI hit with
// no receiver still blocks. Only when no UI element is under the pointer do the
// PointerTarget2D receivers behind get it.
//   down: onPointerDown to what is under the pointer, which becomes the pressed target
//   move: onPointerEnter / onPointerExit as the pointer crosses receivers; while held,
//         onDrag to the pressed target
//   up:   onPointerUp to the pressed target, then onPointerClick if the pointer is
//         still over it (a click is down and up inside the same receiver)
// Hover is re-checked every frame at the last position, so a panel that slides under
// a resting pointer gets its enter. Pointers are tracked by id.
class PointerRouter final : public SceneSystem {
 public:
  explicit PointerRouter(Scene& scene) : m_scene(scene) {}
  void input() override;

  // A UI raycast target was under the pointer when input was last routed.
  [[nodiscard]] bool isPointerOverUi(int pointerId = 0) const;
  // The UI receiver under the pointer (null when none).
  [[nodiscard]] SceneObject* hoveredReceiver(int pointerId = 0) const;
  // The object is the hovered UI receiver or a hovered receiver behind the UI.
  [[nodiscard]] bool isHovered(const SceneObject& o, int pointerId = 0) const;

  // PointerTarget2D joins in awake(); not for other callers.
  void add(PointerTarget2D& t);

 private:
  struct Target {
    bool overUi = false;
    Ref<SceneObject> ui;
    std::vector<Ref<PointerTarget2D>> world;
  };
  struct Pointer {
    Vec2 position;
    bool held = false;
    Target hover;
    Target press;
  };
  using Hook = void (Component::*)(const PointerEvent&);

  [[nodiscard]] Target hitTest(Vec2 screen);
  void handle(const PointerEvent& e);
  void leave(const PointerEvent& e);
  static void deliverLeave(SceneObject* o, const PointerEvent& e);
  void updateHover(Pointer& p, const Target& now, const PointerEvent& e);
  void release(Pointer& p, const Target& now, const PointerEvent& e);
  static void deliver(SceneObject* o, Hook hook, const PointerEvent& e);
  static void deliver(const Target& t, Hook hook, const PointerEvent& e);
  [[nodiscard]] static bool holds(const std::vector<Ref<PointerTarget2D>>& list,
                                  const Ref<PointerTarget2D>& t);

  Scene& m_scene;
  std::map<int, Pointer> m_pointers;
  std::vector<Ref<PointerTarget2D>> m_world;  // registration order; dead ones pruned
};
