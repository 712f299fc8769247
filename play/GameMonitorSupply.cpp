/*
 * Supplies balls and removes them and the blocks, and also drives the pushing waves, notifications
 * and score labels. Launches are only queued in ballToShoot; shootBallTask turns the queue into
 * balls, one per task and frame. All new balls pass through createBall, which enforces the total
 * limit. Removal takes the entry out of its list before destroying the object, so the lists don't
 * keep entries for objects removed here.
 */
#include <algorithm>
#include <string>

#include "play/BallBehavior.h"
#include "play/DropableType.h"
#include "play/NotificationBehavior.h"
#include "play/ObstacleBehavior.h"
#include "play/PadBehavior.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/render/TextLabel3D.h"
#include "platform/ui/UILabel.h"
#include "play/GameMonitor.h"
#include "play/SkillUnlockManager.h"
#include "record/UserLocalData.h"
#include "play/FieldGeometry.h"

namespace {
constexpr size_t kItemBallLimit = 50;  // the on-screen items work below this many balls
constexpr float kLaunchRise = 0.2f;
constexpr float kWaveZ = -2;
constexpr float kSpecialSkillSpeed = -8;
constexpr float kPushBackSpeed = -3;

// Takes the entry for obj out of list; other entries keep their order.
template <class T>
void eraseEntry(std::vector<Ref<T>>& list, T& obj) {
  auto it = std::find(list.begin(), list.end(), Ref<T>(obj));
  if (it != list.end()) list.erase(it);
}
}  // namespace

// At the limit, or without a template, the request is dropped silently. Callers needn't check, but
// can't assume that a ball was made.
void GameMonitor::createBall(Vec3 pos) {
  if (listBall.size() >= FieldGeometry::kMaxBalls || !ballTemplate.valid()) return;
  SceneObject& o = scene().instantiate(ballTemplate, pos, ballContainer.get());
  tempBall = o.getComponent<BallBehavior>();
  listBall.push_back(tempBall);
}

// Takes one ball from the pad's stock and queues it. currentBallNum counts the balls used, so with
// a maximum of 10 the call is refused once it reaches 10. The position passed in is ignored, since
// launches start at the pad.
void GameMonitor::shootBall(Vec3) {
  if (!pad || pad->currentBallNum >= pad->maxBallNum) return;
  ++ballToShoot;
  ++pad->currentBallNum;
  refreshCloneLabel();
}

void GameMonitor::refreshCloneLabel() {
  if (cloneNum && pad) cloneNum->text = std::to_string(pad->maxBallNum - pad->currentBallNum);
}

void GameMonitor::removeBall(BallBehavior& ball) {
  eraseEntry(listBall, ball);
  ball.sceneObject().destroy();
}

// With one new task per frame, the launches per frame grow 1, 2, 3, 4, so a queue of 10 lasts
// about four frames. The queue is checked again after each wait, because other tasks may have
// emptied it.
FrameTask GameMonitor::shootBallTask() {
  // A new task starts every frame, so a long queue drains faster the longer it lasts.
  while (ballToShoot > 0) {
    // Read anew for each ball, so a queue follows the pad as it moves.
    shootBallPos = pad ? pad->transform().position() : Vec3{};
    shootBallPos.y += kLaunchRise;
    createBall(shootBallPos);
    --ballToShoot;
    co_await nextFrame();
  }
}

void GameMonitor::tripleAllBalls() {
  // A copy, so the companions made here are not tripled again.
  const std::vector<Ref<BallBehavior>> balls = listBall;
  // createBall appends to listBall, which can reallocate it, so a loop directly over that list
  // would be left with invalid iterators.
  for (const Ref<BallBehavior>& b : balls) {
    if (!b) continue;
    const Vec3 p = b->transform().position();
    createBall(p);
    createBall(p);
  }
}

void GameMonitor::shoot3Balls() {
  ballToShoot += 3;
}

void GameMonitor::buttonTripleBallClicked() {
  UserLocalData& data = UserLocalData::getInstance();
  // The limit is tested before the effect, not after: 49 balls pass and can become 147 if
  // kMaxBalls allows, while 50 are refused. A refused click costs no item.
  if (data.tripleBallsItemNum <= 0 || listBall.size() >= kItemBallLimit) return;
  tripleAllBalls();
  --data.tripleBallsItemNum;
}

void GameMonitor::buttonShootBallClicked() {
  UserLocalData& data = UserLocalData::getInstance();
  if (data.shootBallsItemNum <= 0 || listBall.size() >= kItemBallLimit) return;
  // Goes straight into the queue, so the pad's own stock and its label stay unchanged.
  ballToShoot += 3;
  --data.shootBallsItemNum;
}

void GameMonitor::specialSkill() {
  wave(kSpecialSkillSpeed);
}

void GameMonitor::pushBackItem() {
  wave(kPushBackSpeed);
}

// Emits one particle from each effect at the pad, then gives the blocks the new speed. The callers
// pass negative speeds, which move blocks back up. Without a pad the blocks keep their speed.
void GameMonitor::wave(float blockSpeed) {
  if (!pad) return;
  const Vec3 p = pad->transform().position();
  specialSkillEffectPos = {p.x, p.y, kWaveZ};
  for (const Ref<ParticleEffect>& e : {specialSkill1, specialSkill2}) {
    if (!e) continue;
    e->transform().setPosition(specialSkillEffectPos);
    e->emit(1);
  }
  setBlockSpeed(blockSpeed);
}

void GameMonitor::shake() {}

void GameMonitor::moveShake() {}

void GameMonitor::checkUnlockSkill(SkillType skill, SkillUnlockConditionType condition, int value) {
  if (skillUnlockManager) {
    skillUnlockManager->checkUnlockSkill(skill, condition, value);
  }
}

void GameMonitor::createDropItem(Vec3, DropableType) {}

void GameMonitor::removeObstacle(ObstacleBehavior& block) {
  const int index = block.destroyParticleIndex;
  // An index outside the list, such as -1, means the block has no destroy effect.
  if (index >= 0 && index < static_cast<int>(destroyParticles.size())) {
    if (ParticleEffect* e = destroyParticles[index].get()) {
      e->transform().setPosition(block.transform().position());
      e->emit(1);
    }
  }
  shake();
  eraseEntry(listObstacle, block);
  block.sceneObject().destroy();
}

// Removes quietly, with no particles and no shake.
void GameMonitor::removeUnbreakableObstacle(ObstacleBehavior& block) {
  eraseEntry(listUnbreakableObstacle, block);
  block.sceneObject().destroy();
}

void GameMonitor::addScore(int bonus) {
  setScore(score + bonus);
}

void GameMonitor::showNotification(const std::string& text) {
  Log::info("notification: {}", text);
  if (!notificationContainer || !notificationTemplate.valid()) return;
  SceneObject& n = scene().instantiate(notificationTemplate, notificationContainer.get());
  notificationTemp = n;
  notificationPos = notificationContainer->transform().position();
  // Stacks notifications downwards by 32 units per child of the container: with three children,
  // the text is placed at y = -96.
  notificationPos.y = -32.0f * static_cast<float>(notificationContainer->transform().childCount());
  if (auto* r = n.getComponent<RectTransform>())
    r->anchoredPosition = {notificationPos.x, notificationPos.y};
  if (auto* b = n.getComponent<NotificationBehavior>()) b->playShow(text);
}

// Sets the number and both labels together. Changing score directly would leave the labels showing
// the old value.
void GameMonitor::setScore(int value) {
  score = value;
  if (txtScore) txtScore->text = std::to_string(score);
  if (txtPower) txtPower->text = std::to_string(score);
}
