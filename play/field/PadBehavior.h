#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class DropItemBehavior;
class GunBehavior;
class ParticleEffect;
class Rigidbody2D;
class UISlider;

// The player's pad (tagged "Pad"). It is sized from the skills at every level start,
// holds the energy that pad bounces charge, ticks its guns, catches pick-ups and reports
// a block that reaches it. The controller places it under the pointer; the pad never
// steers itself.
class PadBehavior : public Component {
 public:
  static constexpr int kSliderMax = 100;

  void onContactBegin(const Contact& contact) override;
  // Ticks the shown guns once the level has started.
  void update() override;

  // Level set-up: guns, clone budget, size. Leaves energy as it was.
  void init();
  void setTargetPos(Vec3 pPos);
  [[nodiscard]] int getEnergy() const { return energy; }
  void setEnergy(int pEnergy);
  void addEnergy(int pEnergy);
  // Fires the special skill; the caller has already emptied the energy.
  void releaseEnergy();
  virtual void handleCollision(const Contact& contact);

  Ref<ParticleEffect> energyParticle;
  int energy = 0;
  Vec3 targetPos;
  Ref<GunBehavior> leftGun, rightGun;
  Ref<Rigidbody2D> rBody;
  int maxBallNum = 0;
  int currentBallNum = 0;
  Ref<SceneObject> cloneCounter;
  Vec3 cloneCounterDefaultScale{1, 1, 1};
  Ref<SceneObject> canvasSlider;
  Ref<UISlider> powerSlider;
  Vec3 canvasSliderDefaultScale{1, 1, 1};

 private:
  void showEnergy();
  void catchItem(DropItemBehavior& item);
};
