/*
 * Turns the frame's pointer events into hook calls on scene objects. Each event is hit-tested
 * once, then updates the hover, then goes out as a down, drag or up; pointers without an event are
 * retested after all events are handled. What a pointer hovers and what it pressed are kept per id
 * as Refs, checked again before use because a hook may destroy objects. State is stored before the
 * hooks run, so a hook that queries the router sees the new hover.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/ui/PointerTarget2D.h"
#include "platform/ui/UiSystem.h"

void PointerRouter::add(PointerTarget2D& t) {
  m_world.emplace_back(t);
}

void PointerRouter::input() {
  m_moved.clear();
  for (const PointerEvent& e : Input::frameEvents()) {
    handle(e);
    m_moved.push_back(e.pointerId);
  }
  // Things move under a resting pointer (screens slide in, panels close). A pointer at rest
  // is tested again only when what may lie under it changed: the UI's targets or, off the
  // UI, the receivers behind it, which are few and tested again each time.
  std::uint64_t layout = 0;
  for (auto& [id, p] : m_pointers) {
    if (std::find(m_moved.begin(), m_moved.end(), id) != m_moved.end()) continue;
    // Asked for at most once per frame here, and only if some pointer rests; 0 can mean "not asked
    // yet" because layOut() never returns it.
    if (layout == 0) layout = m_scene.system<UiSystem>().layOut();
    const bool uiChanged = std::exchange(p.layout, layout) != layout;
    if (!uiChanged && p.hover.overUi) continue;
    // This made-up move reaches only updateHover(), so a held pointer at rest gets enters and
    // exits but no onDrag.
    const PointerEvent still{PointerEvent::Type::Move, p.position, id};
    updateHover(p, uiChanged ? hitTest(p.position) : hitBehindUi(p.position), still);
  }
}

void PointerRouter::handle(const PointerEvent& e) {
  if (e.type == PointerEvent::Type::Leave) {
    leave(e);
    return;
  }
  Pointer& p = m_pointers[e.pointerId];
  p.position = e.position;
  // Tested before any hook of this event runs, so an enter or exit hook that moves things does not
  // change which target the down or up below uses.
  const Target now = hitTest(e.position);
  p.layout = m_layout;
  // Hover goes first, so a finger that lands without an earlier move gives its receiver
  // onPointerEnter before onPointerDown.
  updateHover(p, now, e);
  switch (e.type) {
    case PointerEvent::Type::Down:
      p.held = true;
      p.press = now;
      deliver(p.press, &Component::onPointerDown, e);
      break;
    case PointerEvent::Type::Move:
      // Drags go to the pressed target even after the pointer has left it, which lets a drag run
      // past the edge of its receiver.
      if (p.held) deliver(p.press, &Component::onDrag, e);
      break;
    case PointerEvent::Type::Up:
      if (p.held) release(p, now, e);
      break;
    case PointerEvent::Type::Leave:  // taken above
      break;
  }
}

// A lifted finger is over nothing and rests nowhere after. What it hovered hears it leave
// even if the tap hid it (a screen's close button): no later move would tell it.
void PointerRouter::leave(const PointerEvent& e) {
  auto it = m_pointers.find(e.pointerId);
  if (it == m_pointers.end()) return;
  // The hover is moved out and the entry erased before the hooks run, so they find this pointer
  // already gone. A press still held goes with it, without an up or a click.
  const Target old = std::exchange(it->second.hover, {});
  m_pointers.erase(it);
  deliverLeave(old.ui.get(), e);
  for (const Ref<PointerTarget2D>& t : old.world) {
    if (t) deliverLeave(&t->sceneObject(), e);
  }
}

void PointerRouter::deliverLeave(SceneObject* o, const PointerEvent& e) {
  if (!o || o->isDestroyedInHierarchy()) return;
  const size_t count = o->components().size();  // as deliver walks them
  for (size_t i = 0; i < count && i < o->components().size(); ++i) {
    Component& c = *o->components()[i];
    // Checks enabled() where deliver() checks isActiveAndEnabled(), so components on an object
    // that was just deactivated still get their exit.
    if (c.enabled()) c.onPointerExit(e);
  }
}

void PointerRouter::release(Pointer& p, const Target& now, const PointerEvent& e) {
  // The press is taken out before any hook runs, so the local copy is what both the up and the
  // click go by.
  const Target press = std::exchange(p.press, {});
  p.held = false;
  deliver(press, &Component::onPointerUp, e);
  // Without the null check, a press and a release both over no receiver would compare equal.
  if (press.ui && press.ui == now.ui) deliver(press.ui.get(), &Component::onPointerClick, e);
  for (const Ref<PointerTarget2D>& t : press.world) {
    if (t && holds(now.world, t)) deliver(&t->sceneObject(), &Component::onPointerClick, e);
  }
}

PointerRouter::Target PointerRouter::hitTest(Vec2 screen) {
  UiSystem& ui = m_scene.system<UiSystem>();
  m_layout = ui.layOut();  // never 0
  ++m_uiTests;
  const UiSystem::Hit hit = ui.raycastLaidOut(screen);
  if (!hit.graphic) return hitBehindUi(screen);
  Target t;
  t.overUi = true;
  t.ui = hit.receiver;
  return t;
}

PointerRouter::Target PointerRouter::hitBehindUi(Vec2 screen) {
  Target t;
  std::erase_if(m_world, [](const Ref<PointerTarget2D>& r) { return !r; });
  m_live.clear();
  for (const Ref<PointerTarget2D>& r : m_world) {
    if (r->isActiveAndEnabled() && !r->sceneObject().isDestroyedInHierarchy())
      m_live.push_back(r.get());
  }
  // Stable, so equal priorities keep registration order. With A (0), B (5) and C (5) registered in
  // that order, the walk below tries B, C, A; if B holds the point and blocks, C is cut off too,
  // despite its equal priority.
  std::stable_sort(m_live.begin(), m_live.end(),
                   [](const auto* a, const auto* b) { return a->priority > b->priority; });
  for (PointerTarget2D* r : m_live) {
    if (!r->contains(screen)) continue;
    t.world.emplace_back(r);
    if (r->blocksLower) break;
  }
  return t;
}

void PointerRouter::updateHover(Pointer& p, const Target& now, const PointerEvent& e) {
  const Target old = std::exchange(p.hover, now);
  // Moving between two graphics of the same receiver changes nothing here, so it causes no exit
  // and enter pair.
  if (old.ui != now.ui) {
    deliver(old.ui.get(), &Component::onPointerExit, e);
    deliver(now.ui.get(), &Component::onPointerEnter, e);
  }
  for (const Ref<PointerTarget2D>& t : old.world) {
    if (t && !holds(now.world, t)) deliver(&t->sceneObject(), &Component::onPointerExit, e);
  }
  for (const Ref<PointerTarget2D>& t : now.world) {
    if (!holds(old.world, t)) deliver(&t->sceneObject(), &Component::onPointerEnter, e);
  }
}

void PointerRouter::deliver(SceneObject* o, Hook hook, const PointerEvent& e) {
  if (!o || o->isDestroyedInHierarchy()) return;
  // Index walk over the count at the start: a hook may add components.
  const size_t count = o->components().size();
  // The size is read again each turn so that the index stays in range if a hook shortens the list.
  for (size_t i = 0; i < count && i < o->components().size(); ++i) {
    Component& c = *o->components()[i];
    // Checked per component, since an earlier hook in this walk may have disabled a later one or
    // deactivated the object.
    if (c.isActiveAndEnabled()) (c.*hook)(e);
  }
}

void PointerRouter::deliver(const Target& t, Hook hook, const PointerEvent& e) {
  deliver(t.ui.get(), hook, e);
  for (const Ref<PointerTarget2D>& w : t.world) {
    if (w) deliver(&w->sceneObject(), hook, e);
  }
}

bool PointerRouter::holds(const std::vector<Ref<PointerTarget2D>>& list,
                          const Ref<PointerTarget2D>& t) {
  return std::find(list.begin(), list.end(), t) != list.end();
}

bool PointerRouter::isPointerOverUi(int id) const {
  auto it = m_pointers.find(id);
  return it != m_pointers.end() && it->second.hover.overUi;
}

SceneObject* PointerRouter::hoveredReceiver(int id) const {
  auto it = m_pointers.find(id);
  return it == m_pointers.end() ? nullptr : it->second.hover.ui.get();
}

bool PointerRouter::isHovered(const SceneObject& o, int id) const {
  auto it = m_pointers.find(id);
  if (it == m_pointers.end()) return false;
  const Target& h = it->second.hover;
  if (h.ui.get() == &o) return true;
  return std::any_of(h.world.begin(), h.world.end(),
                     [&](const Ref<PointerTarget2D>& t) { return t && &t->sceneObject() == &o; });
}
