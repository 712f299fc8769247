/*
 * Sets up the pad from the player's skill levels, moves it, shows its energy and reports blocks
 * that touch it. init reads the skills once, so a changed level shows on the pad only after
 * another init. The energy methods keep one counter and copy it to the particles and the slider.
 */
#include "play/PadBehavior.h"

#include "platform/core/Contact.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/UISlider.h"
#include "play/FieldGeometry.h"
#include "play/FirstLevelHelp.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "record/UserLocalData.h"

namespace {
int skill(SkillType s) {
  return UserLocalData::getInstance().getPlayableSkillLevel(s);
}

void showGun(const Ref<SceneObject>& gun, int level) {
  if (gun) gun->setActive(level > 0);
}
}  // namespace

void PadBehavior::init() {
  if (energyParticle) energyParticle->rateOverTime = static_cast<float>(energy);
  showGun(leftGun, skill(SkillType::LeftGun));
  showGun(rightGun, skill(SkillType::RightGun));
  // The clone budget starts at 5 and grows by 5 a level, so skill level 3 allows 20.
  maxBallNum = 5 * skill(SkillType::CloneNum) + 5;
  currentBallNum = 0;
  const GameMonitor* gm = GameUtils::getGameMonitorInScene();
  const float widening = FirstLevelHelp::padWidening(gm ? gm->currentPlayingLevel : -1);
  // Only the width grows: skill level 5 adds 0.1 to the base scale before the widening factor
  // multiplies the sum.
  transform().localScale = {
      (0.02f * static_cast<float>(skill(SkillType::PadSize)) + FieldGeometry::kPadScale) * widening,
      FieldGeometry::kPadScale, 1};
  // The shape is refreshed after the scale is set, so that it is rebuilt for the new width.
  if (auto* c = sceneObject().getComponent<Collider2D>()) c->refreshShape();
  // The counter and the slider keep their size whatever the pad's width.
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
  if (powerSlider) powerSlider->setValue(static_cast<float>(energy));
}

void PadBehavior::releaseEnergy() {
  if (GameMonitor* gm = GameUtils::getGameMonitorInScene()) gm->specialSkill();
  // Nothing here lowers energy itself; the slider is redrawn after specialSkill to show whatever
  // value energy holds by then.
  if (powerSlider) powerSlider->setValue(static_cast<float>(energy));
}

void PadBehavior::onContactBegin(const Contact& contact) {
  GameMonitor* gm = GameUtils::getGameMonitorInScene();
  // handleCollision uses the controller without testing it, so this check must come first. It also
  // ignores contacts outside active play.
  if (gm && gm->isPlaying && gm->hasStarted) handleCollision(contact);
}

void PadBehavior::handleCollision(const Contact& contact) {
  if (contact.other->compareTag("Obstacle")) {
    GameUtils::getGameMonitorInScene()->showWatchAdMenu();
  }
}
