#include "play/field/PadBehavior.h"

#include "platform/core/Contact.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/UISlider.h"
#include "play/decor/SoundManager.h"
#include "play/field/DropItemBehavior.h"
#include "play/field/FieldEffects.h"
#include "play/field/FieldGeometry.h"
#include "play/field/FieldHost.h"
#include "play/field/GameUtils.h"
#include "play/field/GunBehavior.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/UpgradeEffects.h"
#include "record/UserLocalData.h"

namespace {
int skill(SkillType s) {
  return UserLocalData::getInstance().getPlayableSkillLevel(s);
}

// A gun without levels is hidden; a shown one is tuned for the level and keeps its
// world size on the resized pad.
void initGun(const Ref<GunBehavior>& gun, int level) {
  if (!gun) return;
  gun->sceneObject().setActive(level > 0);
  if (level > 0) gun->init();
}

void keepGunScale(const Ref<GunBehavior>& gun) {
  if (gun) GameUtils::SetGlobalScale(gun->sceneObject(), gun->defaultScale);
}

void tick(const Ref<GunBehavior>& gun) {
  if (gun && gun->sceneObject().activeSelf()) gun->gunUpdate();
}

// The bar is full at the bounce that fires it, however few the energy upgrade makes them.
float barValue(int energy) {
  return static_cast<float>(energy) * static_cast<float>(PadBehavior::kSliderMax) /
         static_cast<float>(UpgradeEffects::energyFull() + 1);
}
}  // namespace

void PadBehavior::init() {
  if (energyParticle) energyParticle->rateOverTime = static_cast<float>(energy);
  initGun(leftGun, skill(SkillType::LeftGun));
  initGun(rightGun, skill(SkillType::RightGun));
  maxBallNum = 5 * skill(SkillType::CloneNum) + 5;
  currentBallNum = 0;
  const FieldHost* host = FieldHost::in(scene());
  const LevelConfigBehavior* level = host ? host->currentLevelConfig() : nullptr;
  const float widening = level ? level->help.padScale : 1.0f;
  transform().localScale = {
      (0.02f * static_cast<float>(skill(SkillType::PadSize)) + FieldGeometry::kPadScale) * widening,
      FieldGeometry::kPadScale, 1};
  if (auto* c = sceneObject().getComponent<Collider2D>()) c->refreshShape();
  // The guns, the counter and the slider keep their size whatever the pad's width.
  keepGunScale(leftGun);
  keepGunScale(rightGun);
  if (cloneCounter) GameUtils::SetGlobalScale(*cloneCounter, cloneCounterDefaultScale);
  if (canvasSlider) GameUtils::SetGlobalScale(*canvasSlider, canvasSliderDefaultScale);
  if (powerSlider) powerSlider->setMaxValue(kSliderMax);
}

void PadBehavior::setTargetPos(Vec3 pPos) {
  targetPos = pPos;
  if (rBody) rBody->movePosition({pPos.x, pPos.y});
}

void PadBehavior::setEnergy(int pEnergy) {
  energy = pEnergy;
  showEnergy();
}

void PadBehavior::addEnergy(int pEnergy) {
  energy += pEnergy;
  showEnergy();
}

void PadBehavior::showEnergy() {
  if (energyParticle) energyParticle->rateOverTime = static_cast<float>(energy);
  if (powerSlider) powerSlider->setValue(barValue(energy));
}

void PadBehavior::releaseEnergy() {
  if (FieldHost* host = FieldHost::in(scene())) host->specialSkill();
  if (powerSlider) powerSlider->setValue(barValue(energy));
}

void PadBehavior::onContactBegin(const Contact& contact) {
  const FieldHost* host = FieldHost::in(scene());
  if (host && host->isPlaying() && host->hasStarted()) handleCollision(contact);
}

void PadBehavior::update() {
  const FieldHost* host = FieldHost::in(scene());
  if (!host || !host->hasStarted()) return;
  tick(leftGun);
  tick(rightGun);
}

void PadBehavior::handleCollision(const Contact& contact) {
  if (contact.other->compareTag("DropItem")) {
    auto* item = contact.other->getComponent<DropItemBehavior>();
    // A pick-up caught earlier in this frame waits for the end of the frame to go.
    if (item && !item->sceneObject().isDestroyedInHierarchy()) catchItem(*item);
  } else if (contact.other->compareTag("Obstacle")) {
    FieldHost::in(scene())->showWatchAdMenu();
  }
}

void PadBehavior::catchItem(DropItemBehavior& item) {
  FieldHost& host = *FieldHost::in(scene());
  switch (item.type) {
    case DropableType::TripleBall:
      host.tripleAllBalls();
      break;
    case DropableType::ShootBall:
      host.shoot3Balls();
      break;
    case DropableType::Coin: {
      const int money = skill(SkillType::MoneyMultiplier) + 1;
      UserLocalData::getInstance().gold += (skill(SkillType::MoneyDropValue) + 1) * money;
      host.addScore(money);
      break;
    }
    case DropableType::PushBack:
      host.pushBackItem();
      break;
  }
  // Its entry goes at once, so no list holds it dead; it stays readable until the frame ends.
  host.removeDropable(item);
  const FieldEffects& fx = host.effects();
  if (fx.receiveItem) {
    fx.receiveItem->transform().setPosition(item.transform().position());
    fx.receiveItem->emit(3);
  }
  if (SoundManager* s = fx.soundManager.get()) s->playSound(SFX::GET_ITEM);
}
