/*
 * Advances the registered renderers once per late update and gathers a frame into a DrawList: the
 * main camera's world first, then the overlays. Renderers are held as plain pointers in join
 * order, so remove() must run before one is destroyed. Overlays hold a checked reference to their
 * owner and are dropped once it is gone.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/WorldRenderer.h"

void RenderSystem::lateUpdate() {
  // Index walk: advancing never adds renderers, but a trail may destroy its own
  // object, which only takes effect at the end of the frame.
  const float dt = Time::deltaTime();
  // In a scene that is not drawn, only renderers that ask for it through advancesUndrawn() move
  // on.
  const bool drawn = m_scene.isDrawn();
  for (size_t i = 0; i < m_advancing.size(); ++i) {
    WorldRenderer* r = m_advancing[i];
    if (r->isActiveAndEnabled() && (drawn || r->advancesUndrawn())) r->advance(dt);
  }
}

void RenderSystem::collect(DrawList& out) {
  out.clear();
  // Without a main camera the world is left out, but overlays are still collected.
  if (const Camera* camera = Camera::main(m_scene)) collectWorld(*camera, out);
  collectOverlays(out);
}

Color RenderSystem::backgroundColor() const {
  const Camera* camera = Camera::main(m_scene);
  return camera ? camera->backgroundColor : Color::black();
}

void RenderSystem::collectWorld(const Camera& camera, DrawList& out) {
  RenderQueue queue(camera);
  // Join order becomes submission order, the queue's last tie-break.
  for (const WorldRenderer* r : m_renderers) {
    if (r->isActiveAndEnabled()) r->render(queue);
  }
  queue.flush(out);
}

void RenderSystem::collectOverlays(DrawList& out) {
  std::erase_if(m_overlays, [](const Overlay& o) { return !o.owner; });
  // A collector may add or remove overlays; walk a snapshot.
  const std::vector<Overlay> overlays = m_overlays;
  for (const Overlay& o : overlays) {
    // Checked again for each entry, since an earlier collector may have disabled or destroyed this
    // owner.
    if (const Component* owner = o.owner.get(); owner && owner->isActiveAndEnabled()) {
      o.collect(out);
    }
  }
}

void RenderSystem::addOverlay(Component& owner, Collector collect, int order) {
  // Goes after entries of equal order: adding 5 to 0, 5, 5, 10 inserts before the 10.
  const auto pos = std::upper_bound(m_overlays.begin(), m_overlays.end(), order,
                                    [](int o, const Overlay& x) { return o < x.order; });
  m_overlays.insert(pos, {Ref<Component>(owner), std::move(collect), order});
}

void RenderSystem::removeOverlays(const Component& owner) {
  std::erase_if(m_overlays, [&](const Overlay& o) { return o.owner.handle() == owner.handle(); });
}

void RenderSystem::eraseJoined(std::vector<WorldRenderer*>& list, const WorldRenderer& r) {
  // The lists are in join order, so a renderer is found by halving.
  const auto it = std::lower_bound(
      list.begin(), list.end(), r.m_joinOrder,
      [](const WorldRenderer* x, std::uint64_t order) { return x->m_joinOrder < order; });
  // The search may stop at a later renderer, so the pointer is compared too. An absent renderer
  // changes nothing, which lets remove() try both lists.
  if (it != list.end() && *it == &r) list.erase(it);
}

void RenderSystem::add(WorldRenderer& r) {
  // Rising numbers appended at the end keep both lists sorted, as eraseJoined() requires; a
  // renderer that joins again gets a new number.
  r.m_joinOrder = m_nextJoin++;
  m_renderers.push_back(&r);
  // Asked only on joining, so a later change of the answer goes unnoticed.
  if (r.advances()) m_advancing.push_back(&r);
}

void RenderSystem::remove(WorldRenderer& r) {
  eraseJoined(m_renderers, r);
  eraseJoined(m_advancing, r);
}
