#pragma once
#include "platform/core/Ref.h"

class BetterShakerBehavior;
class Camera;

// The two camera shakes of the play field: the strong one of a block's death and of a
// victory (0.4 to 0.8) and the light one of a sliding block (0.1 to 0.3), both with zoom.
// It reads the shaker and the camera through the references it is given, which must
// outlive it; either may be absent, and then nothing shakes.
class CameraShake {
 public:
  static constexpr float kStrongLow = 0.4f, kStrongHigh = 0.8f;
  static constexpr float kLightLow = 0.1f, kLightHigh = 0.3f;

  CameraShake(const Ref<BetterShakerBehavior>& shaker, const Ref<Camera>& cam);

  void shake();
  void moveShake();

 private:
  // Roll and zoom drawn one after the other, roll first, so a seeded run shakes the same way.
  void shakeWithin(float low, float high);

  const Ref<BetterShakerBehavior>& m_shaker;
  const Ref<Camera>& m_cam;
};
