/*
 * Creates, queues, launches and removes the balls of a level. Pad bounces and the shoot item only
 * raise m_ballToShoot; shootBallTask later turns that count into balls through createBall, which
 * enforces the limit. Every ball made here enters m_balls, and removeBall takes it out again.
 */
#include "play/control/BallSupply.h"

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Saturating.h"
#include "play/control/EntityList.h"
#include "play/control/Hud.h"
#include "play/control/MonitorWiring.h"
#include "play/field/BallBehavior.h"
#include "play/field/FieldGeometry.h"
#include "play/field/PadBehavior.h"
#include "record/UserLocalData.h"

namespace {
constexpr size_t kItemBallLimit = 50;  // the on-screen items work below this many balls
constexpr float kLaunchRise = 0.2f;
constexpr int kItemRewardTripleChance = 50;  // of 100
constexpr int kItemRewardShootBalls = 5;
}  // namespace

BallSupply::BallSupply(Component& owner, const MonitorWiring& wiring, Hud& hud)
    : m_owner(owner), m_wiring(wiring), m_hud(hud) {}

void BallSupply::createBall(Vec3 pos) {
  if (m_balls.size() >= FieldGeometry::kMaxBalls || !m_wiring.ballTemplate.valid()) return;
  createBallPastLimit(pos);
}

void BallSupply::createBallPastLimit(Vec3 pos) {
  SceneObject& o =
      m_owner.scene().instantiate(m_wiring.ballTemplate, pos, m_wiring.ballContainer.get());
  m_balls.push_back(o.getComponent<BallBehavior>());
}

void BallSupply::createStartingBalls() {
  const int balls = UserLocalData::getInstance().getPlayableSkillLevel(SkillType::BallNum) + 1;
  for (int i = 0; i < balls; ++i) createBall({0, 0, 0});
}

void BallSupply::shootBall() {
  PadBehavior* pad = m_wiring.pad.get();
  // currentBallNum counts clones already granted, not balls alive, so losing a ball gives no
  // budget back. PadBehavior::init and a continue reset it to 0.
  if (!pad || pad->currentBallNum >= pad->maxBallNum) return;
  ++m_ballToShoot;
  ++pad->currentBallNum;
  m_hud.showClonesLeft();
}

void BallSupply::removeBall(BallBehavior& ball) {
  // The entry leaves the list before its object is destroyed, so m_balls does not keep a destroyed
  // ball.
  eraseEntry(m_balls, ball);
  ball.sceneObject().destroy();
}

// The leading :: selects the free helper; without it the name would resolve to this member.
void BallSupply::removeAll() {
  ::removeAll(m_balls, [this](BallBehavior& b) { removeBall(b); });
}

FrameTask BallSupply::shootBallTask() {
  // A new task starts every frame, so a long queue drains faster the longer it lasts.
  while (m_ballToShoot > 0) {
    Vec3 launch = m_wiring.pad ? m_wiring.pad->transform().position() : Vec3{};
    launch.y += kLaunchRise;
    createBall(launch);
    // Counts down even when createBall refuses at the limit, so the queue still empties and the
    // surplus balls are dropped.
    --m_ballToShoot;
    co_await nextFrame();
  }
}

void BallSupply::tripleAllBalls() {
  // A copy, so the companions made here are not tripled again.
  const std::vector<Ref<BallBehavior>> balls = m_balls;
  for (const Ref<BallBehavior>& b : balls) {
    if (!b) continue;
    const Vec3 p = b->transform().position();
    createBall(p);
    createBall(p);
  }
}

void BallSupply::shoot3Balls() {
  // Adds to the queue directly, so these balls do not use up the pad's clone budget.
  m_ballToShoot += 3;
}

bool BallSupply::itemsUsable() const {
  return m_balls.size() < kItemBallLimit;
}

void BallSupply::buttonTripleBallClicked() {
  UserLocalData& data = UserLocalData::getInstance();
  if (data.tripleBallsItemNum <= 0 || !itemsUsable()) return;
  tripleAllBalls();
  --data.tripleBallsItemNum;
}

void BallSupply::buttonShootBallClicked() {
  UserLocalData& data = UserLocalData::getInstance();
  if (data.shootBallsItemNum <= 0 || !itemsUsable()) return;
  shoot3Balls();
  --data.shootBallsItemNum;
}

void BallSupply::rewardItemAd() {
  UserLocalData& data = UserLocalData::getInstance();
  if (Random::range(0, 100) < kItemRewardTripleChance) {
    data.tripleBallsItemNum = Saturating::add(data.tripleBallsItemNum, 1);
  } else {
    data.shootBallsItemNum = Saturating::add(data.shootBallsItemNum, kItemRewardShootBalls);
  }
}
