/*
 * Finds the active scene's controller through a cached weak handle, and converts between screen,
 * world and local measures. The lookup is repeated until it succeeds and again after the
 * controller is gone.
 */
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"

GameMonitor* GameUtils::getGameMonitorInScene() {
  // A cached controller that has gone with its scene reads null: look again.
  if (hasFindMonitor && !monitor) hasFindMonitor = false;
  if (!hasFindMonitor && Engine::exists() && Engine::current().hasActiveScene()) {
    if (SceneObject* o = Engine::current().scene().find("GameMonitor", true)) {
      monitor = o->getComponent<GameMonitor>();
      // An object without the component leaves this false, so the next call searches again.
      hasFindMonitor = static_cast<bool>(monitor);
    }
  }
  return monitor.get();
}

Vec3 GameUtils::GetWorldPositionOnPlane(Vec3 screenPosition, float z) {
  const Camera* cam = Camera::main();
  if (!cam) return {};
  const Ray ray = cam->screenPointToRay(screenPosition.xy());
  if (std::fabs(ray.direction.z) < 1e-6f) return ray.origin;
  // From z = -10 with direction z 0.5, the plane z = 0 gives 10 / 0.5 = 20 along the ray. The
  // check above prevents a division by almost zero.
  return ray.getPoint((z - ray.origin.z) / ray.direction.z);
}

void GameUtils::SetGlobalScale(SceneObject& transform, Vec3 globalScale) {
  Transform& t = transform.transform();
  // With a local scale of 1, lossyScale shows the parents' scale alone. Under parents scaled by 2,
  // a wanted 3 becomes 1.5 locally. No parent scale may be zero.
  t.localScale = {1, 1, 1};
  const Vec3 w = t.lossyScale();
  t.localScale = {globalScale.x / w.x, globalScale.y / w.y, globalScale.z / w.z};
}
