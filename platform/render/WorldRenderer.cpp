/*
 * Ties a renderer's membership of its scene's drawing and visibility systems to its lifetime.
 */
#include "platform/render/WorldRenderer.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/VisibilitySystem.h"

void WorldRenderer::awake() {
  m_system = &scene().system<RenderSystem>();
  m_system->add(*this);
  m_visibility = &scene().system<VisibilitySystem>();
  if (sceneObject().hearsVisibility()) m_visibility->watch(*this);
}

WorldRenderer::~WorldRenderer() {
  // Both guards matter when awake() never ran: the pointers are still null.
  if (m_system) m_system->remove(*this);
  if (m_watched) m_visibility->unwatch(*this);
}
