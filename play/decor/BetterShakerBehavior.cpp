/*
 * Runs a shake around the willUpdate flag: startShake() captures the rest pose and sets it, and
 * betterShakerUpdate() walks roll and zoom back until their amplitudes are 0, then clears it. The
 * roll is carried between steps in targetRot, while the zoom is read afresh from the camera.
 */
#include "play/decor/BetterShakerBehavior.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace {
constexpr float kRestAmplitude = 0.1f;
}  // namespace

void BetterShakerBehavior::startShake(SceneObject& pTarget, float pShakeSpeed, float pZoomSpeed,
                                      bool pWillZoomShake, bool pIsOrthographic, Canvas* pCanvas) {
  target = pTarget;
  willZoomShake = pWillZoomShake;
  isOrthographic = pIsOrthographic;
  // Captured only from rest: mid-shake the angles and zoom are displaced, and taking them as rest
  // would leave the camera tilted afterwards.
  if (!willUpdate) {
    targetRot = pTarget.transform().localEulerAngles;
    defaultRot = targetRot;
    if (const Camera* cam = camera()) defaultZoom = zoomOf(*cam);
  }
  shakeSpeed = pShakeSpeed;
  zoomSpeed = pZoomSpeed;
  if (pCanvas) {
    canvas = *pCanvas;
    pCanvas->setRenderMode(Canvas::RenderMode::WorldSpace);
  }
  willUpdate = true;
}

void BetterShakerBehavior::betterShakerUpdate() {
  SceneObject* t = target.get();
  if (!willUpdate || !t) return;
  Camera* cam = camera();
  targetZoom = cam ? zoomOf(*cam) : defaultZoom;
  stepTowardsRest(targetRot.z, defaultRot.z, shakeSpeed, shakeDivider);
  if (willZoomShake) stepTowardsRest(targetZoom, defaultZoom, zoomSpeed, zoomDivider);
  t->transform().localEulerAngles = targetRot;
  if (willZoomShake && cam)
    (isOrthographic ? cam->orthographicSize : cam->fieldOfView) = targetZoom;
  if (shakeSpeed == 0 && (!willZoomShake || zoomSpeed == 0)) {
    if (Canvas* c = canvas.get()) c->setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    willUpdate = false;
  }
}

// From rest the value first goes down, then back up. With amplitude 0.6, divider 2 and rest 0 it
// ends the steps at -0.6, -0.3 and 0, as the third step shrinks the amplitude to 0.075.
void BetterShakerBehavior::stepTowardsRest(float& value, float rest, float& speed, float divider) {
  value += value >= rest ? -speed : speed;
  speed /= divider;
  if (speed <= kRestAmplitude) {
    value = rest;
    speed = 0;
  }
}

Camera* BetterShakerBehavior::camera() const {
  SceneObject* t = target.get();
  return t ? t->getComponent<Camera>() : nullptr;
}

float BetterShakerBehavior::zoomOf(const Camera& cam) const {
  return isOrthographic ? cam.orthographicSize : cam.fieldOfView;
}
