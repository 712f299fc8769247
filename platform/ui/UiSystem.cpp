/*
 * Draws a scene's UI and finds what is under the pointer by recursing through each canvas tree.
 * enter() turns a parent's UiNode into its child's, carrying frame, alpha and raycast blocking
 * downwards; drawCanvas() visits parents first, and raycast() takes the reverse order to meet the
 * topmost graphic first. Separately, lateUpdate() lays out grids and then refreshes the
 * selectables listed between startTinting() and stopTinting().
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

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
  // 0 means not joined yet. The number is given once and kept, so a widget that is disabled and
  // enabled again returns to its old place in the tint order.
  if (s.m_join == 0) s.m_join = m_nextJoin++;
}

void UiSystem::startTinting(UISelectable& s) {
  // Finds the first entry with a greater join number: with 1, 3 and 4 listed, 2 goes before 3. If
  // s is already listed the search lands just past it, which the check below uses to refuse a
  // duplicate.
  const auto at = std::upper_bound(m_selectables.begin(), m_selectables.end(), s.m_join,
                                   [](std::uint64_t join, const Ref<UISelectable>& r) {
                                     const UISelectable* x = r.get();
                                     return !x || join < x->m_join;
                                   });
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
  // With dead entries dropped first, the loop can use each ref without a null check.
  prune(m_canvases);
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : m_canvases) {
    Canvas* c = ref.get();
    if (!c->isActiveAndEnabled() || c->sceneObject().isDestroyedInHierarchy()) continue;
    if (UiKind::find<RectTransform>(c->sceneObject(), UiKind::kRect)->canvas() == c)
      roots.push_back(c);
  }
  // Stable, so canvases with equal drawOrder() keep their creation order.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->drawOrder() < b->drawOrder();
  });
  return roots;
}

// Groups are read from the parent upwards because enter() applies one on the canvas object itself;
// starting at the canvas would count its alpha twice.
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

// node is a copy, so changes reach this object and its descendants but not its siblings. Alpha
// multiplies (0.5 inside 0.5 gives 0.25), and an object without a rectangle passes its parent's
// frame on.
UiNode UiSystem::enter(const SceneObject& o, UiNode node) {
  const RectTransform* r = UiKind::find<RectTransform>(o, UiKind::kRect);
  node.rect = r;
  if (r && &o != &node.canvas->sceneObject()) node.frame = r->frameIn(node.frame);
  if (const CanvasGroup* g = r ? r->group() : nullptr; g && g->enabled()) {
    node.alpha *= g->alpha;
    node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
  }
  return node;
}

template <class F>
void UiSystem::walk(Canvas& canvas, const F& visit) const {
  // walkObject() checks just the object's own flag, so an inactive ancestor of the canvas has to
  // be caught here.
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

// Children are tried before the parent's own test, whatever its result, so one that sticks out of
// its parent's rectangle can still be hit.
template <class F>
bool UiSystem::findTopmost(SceneObject& o, const UiNode& parent, const F& test) const {
  if (!o.activeSelf()) return false;
  const UiNode node = enter(o, parent);
  // The walk's order reversed: later children, then their parent.
  const std::vector<Transform*>& children = o.transform().children();
  for (size_t i = children.size(); i-- > 0;) {
    if (findTopmost(children[i]->sceneObject(), node, test)) return true;
  }
  return test(o, node);
}

void UiSystem::drawCanvas(Canvas& canvas, DrawList& out) const {
  if (UiKind::find<RectTransform>(canvas.sceneObject(), UiKind::kRect)->canvas() != &canvas) return;
  walk(canvas, [&](SceneObject&, const UiNode& node) {
    if (!node.rect) return;
    for (const UIGraphic* g : node.rect->graphics()) {
      if (g->enabled()) g->draw(out, node);
    }
  });
}

UiSystem::Hit UiSystem::raycast(Vec2 screen) const {
  // The topmost element is the last the draw walk reaches: walk backwards, stop at the first.
  Hit hit;
  const std::vector<Canvas*> canvases = canvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas& canvas = **it;
    Vec2 onCanvas;
    if (!canvas.screenToCanvas(screen, onCanvas) || !canvas.sceneObject().activeInHierarchy())
      continue;
    const auto test = [&](SceneObject& o, const UiNode& node) {
      // A rectangle scaled to nothing (a screen about to pop in) covers no point.
      if (!node.rect || !node.blocksRaycasts || !node.frame.toCanvas.invertible()) return false;
      // The point is taken into the rectangle's own space, where plain bounds checks also work for
      // turned and scaled rectangles. Edges count as inside.
      const Vec2 p = node.frame.toCanvas.inverse().apply(onCanvas);
      const Vec2 lo = node.frame.min, hi = node.frame.max();
      if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) return false;
      for (UIGraphic* g : node.rect->graphics()) {
        if (g->enabled() && g->raycastTarget) {
          // The search ends here even if the receiver is null, so a graphic with nothing to
          // receive the event still covers what lies under it.
          hit = {g, receiverFor(o, canvas.sceneObject())};
          return true;
        }
      }
      return false;
    };
    if (findTopmost(canvas.sceneObject(), rootNode(canvas), test)) return hit;
  }
  return hit;
}

// Climbs from the hit object up to and including the canvas object and takes the first with an
// enabled component. The interactable flag isn't consulted, so a non-interactable button still
// takes the event instead of an object above it.
SceneObject* UiSystem::receiverFor(SceneObject& hit, const SceneObject& root) {
  for (SceneObject* o = &hit; o; o = o->parent()) {
    const auto* s = UiKind::find<UISelectable>(*o, UiKind::kSelectable);
    const auto* t = UiKind::find<PointerTarget>(*o, UiKind::kPointerTarget);
    if ((s && s->enabled()) || (t && t->enabled())) return o;
    if (o == &root) break;
  }
  return nullptr;
}
