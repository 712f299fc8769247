/*
 * Holds the helpers that need the camera or a transform.
 */
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "play/field/GameUtils.h"

Vec3 GameUtils::GetWorldPositionOnPlane(Vec3 screenPosition, float z) {
  const Camera* cam = Camera::main();
  if (!cam) return {};
  const Ray ray = cam->screenPointToRay(screenPosition.xy());
  // A nearly parallel ray would make the division below blow up.
  if (std::fabs(ray.direction.z) < 1e-6f) return ray.origin;
  return ray.getPoint((z - ray.origin.z) / ray.direction.z);
}

void GameUtils::SetGlobalScale(SceneObject& transform, Vec3 globalScale) {
  Transform& t = transform.transform();
  // With a local scale of 1, lossyScale reads the parents' share alone: under a parent of 2, a
  // wanted 1 becomes 0.5.
  t.localScale = {1, 1, 1};
  const Vec3 w = t.lossyScale();
  t.localScale = {globalScale.x / w.x, globalScale.y / w.y, globalScale.z / w.z};
}
