/*
 * Walks the trees of the scene's root canvases to draw and hit-test the UI, and runs grid layout
 * and tinting each frame. Drawing recurses straight from drawCanvas(), while hit-testing goes
 * through layOut(), which flattens the raycast targets into m_targets in draw order for
 * raycastLaidOut() to scan from the end. layOut() first asks whether its previous result still
 * stands, and otherwise rebuilds the list, reusing placements from m_placed whose inputs match bit
 * for bit. raycastLaidOut() places nothing itself, so it needs a layOut() made since the last
 * change to the hierarchy.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UISelectable.h"
#include "platform/ui/UiKind.h"
#include "platform/ui/UiNode.h"

namespace {
template <class T>
void prune(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace

void UiSystem::add(Canvas& c) {
  m_canvases.emplace_back(c);
}

void UiSystem::add(GridLayout& g) {
  m_grids.emplace_back(g);
}

void UiSystem::add(UISelectable& s) {
  // Zero means not joined yet. The number is given once, so a selectable that is switched off and
  // on again returns to its old place in the tint order.
  if (s.m_join == 0) s.m_join = m_nextJoin++;
}

void UiSystem::startTinting(UISelectable& s) {
  const auto at = std::upper_bound(m_selectables.begin(), m_selectables.end(), s.m_join,
                                   [](std::uint64_t join, const Ref<UISelectable>& r) {
                                     const UISelectable* x = r.get();
                                     return !x || join < x->m_join;
                                   });
  // upper_bound lands just past an equal join number, so among live entries one already listed
  // sits right before at: with joins 1, 3, 5 and s at 3, at points to 5 and the entry before it is
  // s.
  if (at != m_selectables.begin() && *(at - 1) == Ref<UISelectable>(s)) return;
  m_selectables.emplace(at, s);
}

void UiSystem::stopTinting(UISelectable& s) {
  std::erase(m_selectables, Ref<UISelectable>(s));
}

void UiSystem::lateUpdate() {
  // Index walks: layout and tints create nothing, and the lists only grow in awake(). Dead
  // entries are dropped after the walk that met them.
  bool dead = false;
  for (size_t i = 0; i < m_grids.size(); ++i) {
    GridLayout* g = m_grids[i].get();
    dead = dead || !g;
    if (g && g->isActiveAndEnabled()) g->layout();
  }
  if (dead) prune(m_grids);
  dead = false;
  for (size_t i = 0; i < m_selectables.size(); ++i) {
    UISelectable* s = m_selectables[i].get();
    dead = dead || !s;
    if (s && s->isActiveAndEnabled()) s->refreshTint();
  }
  if (dead) prune(m_selectables);
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
  // Pruning first is what lets the loop below use each canvas without a null check.
  prune(m_canvases);
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : m_canvases) {
    Canvas* c = ref.get();
    if (!c->isActiveAndEnabled() || c->sceneObject().isDestroyedInHierarchy()) continue;
    if (UiKind::find<RectTransform>(c->sceneObject(), UiKind::kRect)->canvas() == c)
      roots.push_back(c);
  }
  // Stable, so canvases with equal drawOrder() keep the order they joined in.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->drawOrder() < b->drawOrder();
  });
  return roots;
}

UiNode UiSystem::rootNode(Canvas& canvas) {
  SceneObject& root = canvas.sceneObject();
  UiNode node;
  node.canvas = &canvas;
  node.frame = canvas.rootFrame();
  // Groups above the canvas object count too.
  const CanvasGroup::Effect above =
      root.parent() ? CanvasGroup::effectOn(*root.parent()) : CanvasGroup::Effect{};
  node.alpha = above.alpha;
  node.blocksRaycasts = above.blocksRaycasts;
  return node;
}

UiNode UiSystem::enter(const SceneObject& o, UiNode node) {
  const RectTransform* r = UiKind::find<RectTransform>(o, UiKind::kRect);
  node.rect = r;
  // An object without a rectangle hands its parent's frame on unchanged to its children.
  if (r && &o != &node.canvas->sceneObject()) node.frame = r->frameIn(node.frame);
  // Alpha multiplies down the tree, so two nested groups at 0.5 give 0.25, while blocksRaycasts
  // stays false for the whole subtree once a group clears it. node is a copy, so siblings are not
  // affected.
  if (const CanvasGroup* g = r ? r->group() : nullptr; g && g->enabled()) {
    node.alpha *= g->alpha;
    node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
  }
  return node;
}

template <class F>
void UiSystem::walk(Canvas& canvas, const F& visit) const {
  // The canvas's ancestors are checked once here, so walkObject() needs only activeSelf() on the
  // way down.
  if (canvas.sceneObject().activeInHierarchy())
    walkObject(canvas.sceneObject(), rootNode(canvas), visit);
}

template <class F>
void UiSystem::walkObject(SceneObject& o, const UiNode& parent, const F& visit) const {
  if (!o.activeSelf()) return;
  const UiNode node = enter(o, parent);
  visit(o, node);
  for (const Transform* t : o.transform().children()) walkObject(t->sceneObject(), node, visit);
}

void UiSystem::drawCanvas(Canvas& canvas, DrawList& out) const {
  // A nested canvas is reached by its outer canvas's walk; drawing it here as well would append
  // its tree twice.
  if (UiKind::find<RectTransform>(canvas.sceneObject(), UiKind::kRect)->canvas() != &canvas) return;
  walk(canvas, [&](SceneObject&, const UiNode& node) {
    if (!node.rect) return;
    for (const UIGraphic* g : node.rect->graphics()) {
      if (g->enabled()) g->draw(out, node);
    }
  });
}

UiSystem::Hit UiSystem::raycast(Vec2 screen) const {
  layOut();
  return raycastLaidOut(screen);
}

UiSystem::Hit UiSystem::raycastLaidOut(Vec2 screen) const {
  // The topmost element is the last the draw walk reaches: walk backwards, stop at the first.
  // A canvas's targets stand together, so the point is mapped once per canvas.
  const Canvas* mapped = nullptr;
  bool onThisCanvas = false;
  Vec2 onCanvas;
  for (auto it = m_targets.rbegin(); it != m_targets.rend(); ++it) {
    if (it->canvas != mapped) {
      mapped = it->canvas;
      onThisCanvas = mapped->screenToCanvas(screen, onCanvas);
    }
    if (!onThisCanvas) continue;
    // Moving the point into the rectangle's own space lets a plain min/max test serve rotated and
    // scaled rectangles. Points exactly on an edge count as inside.
    const Vec2 p = it->toLocal.apply(onCanvas);
    if (p.x < it->min.x || p.x > it->max.x || p.y < it->min.y || p.y > it->max.y) continue;
    return {it->graphic, it->receiver};
  }
  return {};
}

std::uint64_t UiSystem::layOut() const {
  // An m_layout of zero means no layout has been made yet, so there is nothing to compare with.
  if (m_layout != 0 && standsAsLaidOut()) return m_layout;
  m_shape = Object::shapeVersion();
  m_nextTargets.clear();
  m_roots.clear();
  // Placements are matched by their position in the walk, so the count restarts with it. m_placed
  // does not shrink; only its first m_visit entries belong to the current layout.
  m_visit = 0;
  for (Canvas* canvas : canvasesInDrawOrder()) {
    if (!canvas->sceneObject().activeInHierarchy()) continue;
    const UiNode root = rootNode(*canvas);
    m_roots.push_back({canvas, root.frame, root.blocksRaycasts});
    collect(canvas->sceneObject(), root);
  }
  // Must run before the swap, while m_targets still holds the previous list. A walk that ends in
  // identical targets keeps the old number; the first layout moves it from 0 to 1 even when there
  // are no targets.
  const bool changed =
      m_nextTargets.size() != m_targets.size() ||
      !std::equal(m_nextTargets.begin(), m_nextTargets.end(), m_targets.begin(), same);
  if (changed || m_layout == 0) ++m_layout;
  m_targets.swap(m_nextTargets);
  return m_layout;
}

bool UiSystem::standsAsLaidOut() const {
  // Nothing was made, freed, switched or moved in a hierarchy: every pointer kept is good,
  // and the walk would meet the same objects in the same order.
  if (Object::shapeVersion() != m_shape) return false;
  // Root frames and the groups above a canvas object lie outside the placed rectangles, so they
  // are worked out afresh. Alpha is not compared because no target stores it.
  for (const Root& r : m_roots) {
    const UiNode now = rootNode(*r.canvas);
    if (now.blocksRaycasts != r.blocksRaycasts ||
        std::memcmp(&now.frame, &r.frame, sizeof now.frame) != 0)
      return false;
  }
  // Parents come before their children in the walk, so with every rectangle's own inputs
  // the same, every parent frame is the same too.
  for (size_t i = 0; i < m_visit; ++i) {
    const Placed& p = m_placed[i];
    if (!sameOwnInputs(*p.rect, p.key) || flagsOf(*p.rect) != p.flags) return false;
  }
  return true;
}

bool UiSystem::sameOwnInputs(const RectTransform& r, const PlacementKey& k) {
  const Transform& t = r.transform();
  const auto bits = [](Vec2 v) { return std::bit_cast<std::uint64_t>(v); };
  // Each XOR is zero only when the two fields agree in every bit, and the ORs keep any difference.
  // Unlike float ==, this takes a NaN as equal to itself and 0 as different from -0, which costs
  // at most a needless layout.
  const std::uint64_t diff =
      (bits(r.anchorMin) ^ bits(k.anchorMin)) | (bits(r.anchorMax) ^ bits(k.anchorMax)) |
      (bits(r.pivot) ^ bits(k.pivot)) | (bits(r.anchoredPosition) ^ bits(k.anchoredPosition)) |
      (bits(r.sizeDelta) ^ bits(k.sizeDelta)) | (bits(t.localPosition.xy()) ^ bits(k.position)) |
      (bits(t.localScale.xy()) ^ bits(k.scale)) |
      (std::bit_cast<std::uint32_t>(t.localEulerAngles.z) ^
       std::bit_cast<std::uint32_t>(k.rotation));
  return diff == 0;
}

bool UiSystem::sameBits(const PlacementKey& a, const PlacementKey& b) {
  // Branch-free and inline, as Matrix4::sameBits: the parent frame is compared too.
  const auto x = std::bit_cast<std::array<std::uint32_t, 25>>(a);
  const auto y = std::bit_cast<std::array<std::uint32_t, 25>>(b);
  std::uint32_t diff = 0;
  for (size_t i = 0; i < x.size(); ++i) diff |= x[i] ^ y[i];
  return diff == 0;
}

std::uint32_t UiSystem::flagsOf(const RectTransform& r) {
  // Bit i stands for graphic i and the top bit for a group that lets raycasts through: graphics 0
  // and 2 as targets under such a group give 0x80000005.
  std::uint32_t flags = 0, bit = 1;
  for (const UIGraphic* g : r.graphics()) {
    if (g->raycastTarget) flags |= bit;
    bit <<= 1;
  }
  const CanvasGroup* group = r.group();
  return group && !group->blocksRaycasts ? flags | 0x80000000u : flags;
}

bool UiSystem::same(const Target& a, const Target& b) {
  const auto& x = a.toLocal;
  const auto& y = b.toLocal;
  return a.graphic == b.graphic && a.receiver == b.receiver && a.canvas == b.canvas &&
         a.graphicId == b.graphicId && a.receiverId == b.receiverId &&
         std::memcmp(&x, &y, sizeof x) == 0 && std::memcmp(&a.min, &b.min, sizeof a.min) == 0 &&
         std::memcmp(&a.max, &b.max, sizeof a.max) == 0;
}

// Mirrors walkObject() and enter(), in the same order, but takes frames from place() so that
// unchanged rectangles are not worked out again. Changes to how groups combine must be made in
// both.
void UiSystem::collect(SceneObject& o, const UiNode& parent) const {
  if (!o.activeSelf()) return;
  UiNode node = parent;
  const RectTransform* r = UiKind::find<RectTransform>(o, UiKind::kRect);
  node.rect = r;
  // The canvas's own object keeps the canvas's root frame.
  const Placed* placed = r ? &place(*r, parent.frame, &o == &node.canvas->sceneObject()) : nullptr;
  if (placed) node.frame = placed->frame;
  if (const CanvasGroup* g = r ? r->group() : nullptr; g && g->enabled()) {
    node.alpha *= g->alpha;
    node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
  }
  // Added before the children, which draw on top of it, so that the backward scan meets them
  // first.
  if (placed && node.blocksRaycasts) addTarget(o, node, *placed);
  for (const Transform* t : o.transform().children()) collect(t->sceneObject(), node);
}

// Everything RectTransform::frameIn reads.
UiSystem::PlacementKey UiSystem::keyOf(const RectTransform& r, const RectTransform::Frame& parent) {
  const Transform& t = r.transform();
  return {
      parent,      r.anchorMin,          r.anchorMax,          r.pivot,          r.anchoredPosition,
      r.sizeDelta, t.localPosition.xy(), t.localEulerAngles.z, t.localScale.xy()};
}

const UiSystem::Placed& UiSystem::place(const RectTransform& r, const RectTransform::Frame& parent,
                                        bool isRoot) const {
  // Growing the vector may move its entries, so the returned reference holds only until the next
  // call; collect() copies the frame and finishes with the entry before it descends.
  if (m_visit == m_placed.size()) m_placed.emplace_back();
  Placed& p = m_placed[m_visit++];
  static_assert(sizeof(PlacementKey) == 25 * sizeof(float), "compared as bytes");
  const PlacementKey key = keyOf(r, parent);
  // Bit for bit, as the transform's own memo compares.
  p.flags = flagsOf(r);
  // The flags above are refreshed even on a hit, since the key does not contain them and
  // standsAsLaidOut() compares them later. An object inserted early in the walk shifts later
  // rectangles to other slots, which only makes them miss here and be placed anew.
  if (p.rect == &r && sameBits(p.key, key)) return p;
  p.rect = &r;
  p.key = key;
  p.frame = isRoot ? parent : r.frameIn(parent);
  p.invertible = p.frame.toCanvas.invertible();
  p.inverse = p.frame.toCanvas.inverse();
  return p;
}

void UiSystem::addTarget(SceneObject& o, const UiNode& node, const Placed& placed) const {
  // A rectangle scaled to nothing (a screen about to pop in) covers no point.
  if (!placed.invertible) return;
  for (UIGraphic* g : node.rect->graphics()) {
    if (!g->enabled() || !g->raycastTarget) continue;
    // A target without a receiver is still listed, so its graphic goes on covering whatever lies
    // beneath it.
    SceneObject* receiver = receiverFor(o, node.canvas->sceneObject());
    m_nextTargets.push_back({g, receiver, node.canvas, g->handle(),
                             receiver ? receiver->handle() : Handle{}, placed.inverse,
                             placed.frame.min, placed.frame.max()});
    // One target per object is enough, as its graphics share the same rectangle and receiver.
    return;
  }
}

SceneObject* UiSystem::receiverFor(SceneObject& hit, const SceneObject& root) {
  for (SceneObject* o = &hit; o; o = o->parent()) {
    const auto* s = UiKind::find<UISelectable>(*o, UiKind::kSelectable);
    const auto* t = UiKind::find<PointerTarget>(*o, UiKind::kPointerTarget);
    // Only enabled() is asked, so a selectable whose interactable flag is off still takes the hit,
    // while a disabled one is passed over and the climb goes on.
    if ((s && s->enabled()) || (t && t->enabled())) return o;
    // Tested after the components, so the canvas's own object can be the receiver but nothing
    // above it can.
    if (o == &root) break;
  }
  return nullptr;
}
