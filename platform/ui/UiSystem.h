#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/math/Vector.h"
#include "platform/ui/RectTransform.h"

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
  // The topmost raycast-target graphic under a screen point (pixels, bottom-left), from a
  // fresh layOut().
  [[nodiscard]] Hit raycast(Vec2 screen) const;
  // Places every raycast target of the root canvases (a rectangle whose own inputs and
  // parent placement are bit for bit those of the last layout keeps its placement) and
  // returns a number that changes exactly when the targets do: while it stays the same,
  // every point raycasts to what it did. When the scene's shape (Object::shapeVersion), the
  // canvases' root frames and every placed rectangle's inputs and raycast flags are as the
  // last layout left them, the last layout stands without a walk.
  std::uint64_t layOut() const;
  // raycast() over the targets as the last layOut() placed them.
  [[nodiscard]] Hit raycastLaidOut(Vec2 screen) const;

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
  // What a rectangle's placement is made from: the parent frame, its own fields, and its
  // transform's x, y, z rotation and x, y scale.
  struct PlacementKey {
    RectTransform::Frame parent;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 position;
    float rotation = 0;
    Vec2 scale;
  };
  [[nodiscard]] static PlacementKey keyOf(const RectTransform& r,
                                          const RectTransform::Frame& parent);
  // Bit for bit: all floats, no padding.
  [[nodiscard]] static bool sameBits(const PlacementKey& a, const PlacementKey& b);
  // r's own fields are, bit for bit, those k was made from (k's parent frame aside).
  [[nodiscard]] static bool sameOwnInputs(const RectTransform& r, const PlacementKey& k);
  // A raycast target as placed: its first enabled raycast-target graphic, the receiver above
  // it, and the map from canvas space into its rectangle's own space. Draw order.
  struct Target {
    UIGraphic* graphic = nullptr;
    SceneObject* receiver = nullptr;
    Canvas* canvas = nullptr;
    Handle graphicId, receiverId;  // compared, so a new object at a freed address counts
    RectTransform::Affine toLocal;
    Vec2 min, max;
  };
  // A rectangle's placement by its place in the layout walk, and what it was made from.
  struct Placed {
    const RectTransform* rect = nullptr;
    PlacementKey key;
    std::uint32_t flags = 0;  // flagsOf(rect) at the layout
    RectTransform::Frame frame;
    RectTransform::Affine inverse;
    bool invertible = false;
  };
  // A canvas the last layout walked and its root node then.
  struct Root {
    Canvas* canvas = nullptr;
    RectTransform::Frame frame;
    bool blocksRaycasts = true;
  };
  [[nodiscard]] static bool same(const Target& a, const Target& b);
  // The public switches of r's object that raycasts read: its first 31 graphics'
  // raycastTarget flags and its CanvasGroup's blocksRaycasts (enabling is a shape change).
  [[nodiscard]] static std::uint32_t flagsOf(const RectTransform& r);
  [[nodiscard]] bool standsAsLaidOut() const;
  void collect(SceneObject& o, const UiNode& parent) const;
  // r's placement under parent (the parent frame itself for a canvas's own rectangle), from
  // the walk's memo when nothing it is made from changed.
  const Placed& place(const RectTransform& r, const RectTransform::Frame& parent,
                      bool isRoot) const;
  void addTarget(SceneObject& o, const UiNode& node, const Placed& placed) const;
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
  // The last layout: its targets, the list being built, the placements and the number.
  mutable std::vector<Target> m_targets;
  mutable std::vector<Target> m_nextTargets;
  mutable std::vector<Placed> m_placed;
  mutable std::vector<Root> m_roots;
  mutable std::uint64_t m_shape = 0;  // Object::shapeVersion() at the last layout
  mutable size_t m_visit = 0;
  mutable std::uint64_t m_layout = 0;
};
