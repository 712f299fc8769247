#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/math/Vector.h"

class Canvas;
class DrawList;
class GridLayout;
class Scene;
class SceneObject;
class UIGraphic;
class UISelectable;
struct UiNode;

// The scene's UI: walks each root canvas in hierarchy order (parents before children,
// children in sibling order), which is both the draw order and, reversed, the order in
// which the pointer finds the topmost element. In lateUpdate, after the animators, it
// lays out grids and refreshes widget tints, so the frame draws the final layout.
class UiSystem final : public SceneSystem {
 public:
  static constexpr int kOrder = 60;

  explicit UiSystem(Scene&) {}
  [[nodiscard]] int order() const override { return kOrder; }
  void lateUpdate() override;

  // Appends the canvas's tree; nested canvases draw as part of their outer canvas.
  void drawCanvas(Canvas& canvas, DrawList& out) const;
  // Root canvases that are active and enabled, in the order they draw.
  [[nodiscard]] std::vector<Canvas*> canvasesInDrawOrder() const;

  struct Hit {
    UIGraphic* graphic = nullptr;     // the topmost raycast target; null when none
    SceneObject* receiver = nullptr;  // nearest selectable or PointerTarget at or above it
  };
  // The topmost raycast-target graphic under a screen point (pixels, bottom-left).
  [[nodiscard]] Hit raycast(Vec2 screen) const;

  // Told of every click that works a button or flips a toggle, before its action (the
  // game's click sound).
  std::function<void()> onPress;
  // A button or toggle is about to act on a click.
  void pressed() const {
    if (onPress) onPress();
  }

  // Canvases, grids and selectables join in awake(); not for other callers.
  void add(Canvas& c);
  void add(GridLayout& g);
  void add(UISelectable& s);
  // A selectable is tinted each frame between its onEnable() and onDisable() only, so the
  // frame passes over the widgets of hidden screens without looking at them.
  void startTinting(UISelectable& s);
  void stopTinting(UISelectable& s);

 private:
  // visit(SceneObject&, const UiNode&) for each object reached.
  template <class F>
  void walk(Canvas& canvas, const F& visit) const;
  template <class F>
  void walkObject(SceneObject& o, const UiNode& parent, const F& visit) const;
  // The walk backwards from o; stops at the first object test(o, node) accepts.
  template <class F>
  bool findTopmost(SceneObject& o, const UiNode& parent, const F& test) const;
  [[nodiscard]] static UiNode rootNode(Canvas& canvas);
  // What o makes of its parent's node.
  [[nodiscard]] static UiNode enter(const SceneObject& o, UiNode node);
  [[nodiscard]] static SceneObject* receiverFor(SceneObject& hit, const SceneObject& root);

  // Creation order; dead entries are dropped as the lists are walked.
  mutable std::vector<Ref<Canvas>> m_canvases;
  std::vector<Ref<GridLayout>> m_grids;
  // The active and enabled ones, in the order they joined.
  std::vector<Ref<UISelectable>> m_selectables;
  std::uint64_t m_nextJoin = 1;
};
