#pragma once
#include <cstdint>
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
// A pointer that did not move is tested again at its last position whenever the UI's
// targets changed (UiSystem::layOut), and against the receivers behind the UI each frame
// it is off the UI, so a panel that slides under a resting pointer gets its enter.
// Pointers are tracked by id.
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
  // UI raycasts made so far: one per pointer event, one per resting pointer whose UI
  // changed.
  [[nodiscard]] std::uint64_t uiTests() const { return m_uiTests; }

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
    std::uint64_t layout = 0;  // the UI layout it was last tested on
  };
  using Hook = void (Component::*)(const PointerEvent&);

  [[nodiscard]] Target hitTest(Vec2 screen);
  // The PointerTarget2D receivers under the point, as when no UI element is there.
  [[nodiscard]] Target hitBehindUi(Vec2 screen);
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
  std::uint64_t m_layout = 0;                 // the layout hitTest() used last
  std::uint64_t m_uiTests = 0;
  std::vector<int> m_moved;              // this frame's pointers with events; scratch
  std::vector<PointerTarget2D*> m_live;  // hitBehindUi's candidates; scratch
};
