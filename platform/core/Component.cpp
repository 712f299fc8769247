#include "platform/core/Component.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

Transform& Component::transform() const {
  return m_object->transform();
}

Scene& Component::scene() const {
  return m_object->scene();
}

bool Component::isActiveAndEnabled() const {
  return m_enabled && m_object->activeInHierarchy();
}

void Component::setEnabled(bool e) {
  if (m_enabled == e) return;
  m_enabled = e;
  if (!m_awoken || m_destroyCalled || !m_object->activeInHierarchy()) return;
  if (e) scene().queueStart(*this);
  if (e && !m_enabledCalled) {
    m_enabledCalled = true;
    onEnable();
  } else if (!e && m_enabledCalled) {
    m_enabledCalled = false;
    onDisable();
  }
}

TaskHandle Component::startTask(FrameTask task) {
  return scene().tasks().start(*this, std::move(task));
}
