/*
 * Turns a component on or off and runs onEnable() and onDisable() alternately, with
 * m_enabledCalled remembering which ran last.
 */
#include "platform/core/Component.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

Component::~Component() {
  if (m_kind != 0) noteShapeChange();
}

Scene& Component::scene() const {
  return m_object->scene();
}

void Component::setEnabled(bool e) {
  if (m_enabled == e) return;
  noteShapeChange();
  m_enabled = e;
  if (!m_awoken || m_destroyCalled || !m_object->activeInHierarchy()) return;
  if (e) scene().queueStart(*this);
  if (e && !m_enabledCalled) {
    // Set before the hook runs, so a setEnabled(false) made inside onEnable() can still reach
    // onDisable().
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
