/*
 * Asks the host on each update whether the hint applies and switches the hint object to match;
 * without a host it is hidden.
 */
#include "play/field/LaunchHintBehavior.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "play/field/FieldHost.h"

void LaunchHintBehavior::update() {
  const FieldHost* host = FieldHost::in(scene());
  m_shown = host && host->currentPlayingLevel() == 0 && host->awaitsRelease();
  if (hint) hint->setActive(m_shown);
}
