#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"

class RenderQueue;
class RenderSystem;
class VisibilitySystem;

// Base of everything drawn in the world (sprites, meshes, 3D labels, trails,
// particles). On awake() it joins its scene's RenderSystem, which draws it while it
// is active and enabled, and the VisibilitySystem, which reports onBecameVisible() /
// onBecameInvisible() to every component of its object. A subclass that overrides
// awake() calls WorldRenderer::awake() first.
class WorldRenderer : public Component {
 public:
  int sortingOrder = 0;  // at equal depth, higher draws on top

  ~WorldRenderer() override;
  void awake() override;

  // Seen by at least one active camera at the last visibility phase.
  [[nodiscard]] bool isVisible() const { return m_visible; }
  // World-space box for the visibility test; an empty box is never visible.
  [[nodiscard]] virtual Bounds worldBounds() const = 0;
  // Submits this renderer's primitives as the queue's camera sees them.
  virtual void render(RenderQueue& queue) const = 0;
  // Advances time-driven state by dt seconds of game time (RenderSystem::lateUpdate).
  virtual void advance(float /*dt*/) {}
  // Whether advance() does anything; the render system steps only those that say so.
  [[nodiscard]] virtual bool advances() const { return false; }
  // Whether advance() still matters while nothing is drawn (the null renderer): state that
  // only feeds drawing may sit still then.
  [[nodiscard]] virtual bool advancesUndrawn() const { return true; }

 private:
  friend class RenderSystem;
  friend class VisibilitySystem;
  RenderSystem* m_system = nullptr;  // the scene's, which outlives every component
  VisibilitySystem* m_visibility = nullptr;
  std::uint64_t m_joinOrder = 0;  // when it joined the render system
  bool m_watched = false;         // in the visibility system's list of heard renderers
  bool m_visible = false;
  // The visibility system's last clip test: its box, the views it was made against
  // (a generation of the system's camera set) and its answer.
  Bounds m_testedBounds;
  std::uint64_t m_testedViews = 0;
  bool m_testedSeen = false;
};
