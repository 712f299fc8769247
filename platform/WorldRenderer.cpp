/*
 * Enters a renderer into the scene's RenderSystem on awake and takes it out on destruction, if it
 * was entered.
 */
#include "platform/WorldRenderer.h"

#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "platform/VisibilitySystem.h"

void WorldRenderer::awake() {
  m_system = &scene().system<RenderSystem>();
  m_system->add(*this);
  scene().system<VisibilitySystem>();
}

WorldRenderer::~WorldRenderer() {
  if (m_system) m_system->remove(*this);
}
