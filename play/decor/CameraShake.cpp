/*
 * Draws random amplitudes from a strong or a light range and starts the shaker on the camera's
 * object, swinging the field of view.
 */
#include "play/decor/CameraShake.h"

#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "play/decor/BetterShakerBehavior.h"

CameraShake::CameraShake(const Ref<BetterShakerBehavior>& shaker, const Ref<Camera>& cam)
    : m_shaker(shaker), m_cam(cam) {}

void CameraShake::shake() {
  shakeWithin(kStrongLow, kStrongHigh);
}

void CameraShake::moveShake() {
  shakeWithin(kLightLow, kLightHigh);
}

void CameraShake::shakeWithin(float low, float high) {
  BetterShakerBehavior* shaker = m_shaker.get();
  Camera* cam = m_cam.get();
  if (!shaker || !cam) return;
  // Separate statements fix the order of the draws; as call arguments they could be evaluated in
  // either order.
  const float roll = Random::range(low, high);
  const float zoom = Random::range(low, high);
  shaker->startShake(cam->sceneObject(), roll, zoom, true, false, nullptr);
}
