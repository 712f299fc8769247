/*
 * Turns each contact callback into a stored Hit, so contacts can be examined after the physics
 * step that reported them.
 */
#include "tests/platform/ContactLog.h"

#include "platform/core/Contact.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

void ContactLog::onContactBegin(const Contact& c) {
  hits.push_back({c.other->name(), c.point, c.normal,
                  scene().system<PhysicsWorld>().box2d().IsLocked(),
                  c.ownCollider == sceneObject().getComponent<Collider2D>()});
}
