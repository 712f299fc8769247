#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class Camera;
class Canvas;
class SceneObject;

// The camera shaker: rolls the target about its viewing axis and, if asked, swings its
// zoom (field of view, or orthographic size). The first step pushes each off its rest
// value by the full amplitude; each later step moves by an amplitude divided by its
// divider, until it is 0.1 or less and snaps back to rest. Amplitudes fall per step, not
// per second. The controller steps it once a frame (betterShakerUpdate); it does nothing
// on its own.
class BetterShakerBehavior : public Component {
 public:
  // Starts a shake, or refreshes the one running: the amplitudes are replaced, and the rest
  // rotation and zoom stay those captured when the target was last at rest, so repeated
  // shakes never drift it. A canvas given shakes with the camera (world space) until the
  // shake ends. pTarget's Camera, if any, is what zooms.
  void startShake(SceneObject& pTarget, float pShakeSpeed, float pZoomSpeed, bool pWillZoomShake,
                  bool pIsOrthographic, Canvas* pCanvas);
  // One step of the shake running; nothing at rest.
  void betterShakerUpdate();

  Ref<SceneObject> target;
  Vec3 targetRot;   // degrees, applied this step
  Vec3 defaultRot;  // degrees, the rest rotation
  float defaultZoom = 0;
  bool willZoomShake = false;
  bool isOrthographic = false;
  // Set on the object; above 1, or the shake never ends.
  float shakeDivider = 2;
  float zoomDivider = 2;
  float shakeSpeed = 0;  // degrees; 0 at rest
  float zoomSpeed = 0;
  Ref<Canvas> canvas;
  float targetZoom = 0;
  bool willUpdate = false;

 private:
  [[nodiscard]] Camera* camera() const;
  [[nodiscard]] float zoomOf(const Camera& cam) const;
  // One step of an amplitude towards rest: value moves by speed, then speed shrinks.
  static void stepTowardsRest(float& value, float rest, float& speed, float divider);
};
