/*
 * Makes up a one-level game, opens the real game scene on it and brings it to the point where
 * balls fly, then measures how it plays. content() supplies the level; open() registers the scene,
 * steps it, releases the level and notes the blocks' starting hit points. From then on
 * topUpBalls() restores the ball count, and fault() judges the field by its moving balls and the
 * hit points lost since that start. topUpBalls(), full(), monitor() and hitPointsTaken() go
 * straight through the controller, so they need open() first.
 */
#include "scenes/FullFieldScenario.h"

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/control/GameMonitor.h"
#include "play/control/StageSelectScreen.h"
#include "play/field/BallBehavior.h"
#include "play/field/FieldGeometry.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "record/GameContent.h"
#include "record/LevelImage.h"
#include "scenes/GameSceneBuilder.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kSturdyBaseHP = 1'000'000;
constexpr float kNoBlockStep = 1e9f;
constexpr float kPadding = 0.22f;
constexpr Vec3 kFreshGridStart{-1.65f, 1.2f, 0};
constexpr Vec3 kFreshBallStart{0, 0.3f, 0};
// One free row between the pad and the grid's lowest row; balls leave as the pad launches them.
constexpr Vec3 kLateGridStart{-1.65f, FieldGeometry::kPadY + 2 * kPadding, 0};
constexpr Vec3 kLateBallStart{0, FieldGeometry::kPadY + 0.2f, 0};
}  // namespace

// Integer division: 400 blocks make 25 rows, 410 make 25 as well, and fewer than 16 make none.
FullFieldScenario::FullFieldScenario(int balls, int blocks, Layout layout)
    : m_balls(balls), m_rows(blocks / kColumns), m_layout(layout) {}

Vec3 FullFieldScenario::ballStart() const {
  return m_layout == Layout::Late ? kLateBallStart : kFreshBallStart;
}

GameContent FullFieldScenario::content() const {
  GameContent c;
  c.padding = kPadding;
  c.startPos = m_layout == Layout::Late ? kLateGridStart : kFreshGridStart;
  c.blocks = {{"square", true, false, {0.9f, 0.3f, 0.3f, 1}, 0}};
  // Red 2, green 2, blue 2: kind 0, one cell each way; alpha 255: no spin. Rows past the
  // 25th stand above the ceiling, as a tall level's do before it steps down.
  const LevelImage::Pixel cell{2, 2, 2, 255};
  LevelContent level;
  level.image = "full-field";
  level.picture = std::make_shared<const LevelImage>(
      "full-field", kColumns, m_rows,
      std::vector<LevelImage::Pixel>(static_cast<size_t>(kColumns * m_rows), cell));
  level.baseHP = kSturdyBaseHP;
  level.obstacleDropCooldown = kNoBlockStep;
  c.stages.push_back({"Full field", {level}});
  return c;
}

void FullFieldScenario::open(Engine& engine) {
  // Seeded before the scene is built, so draws from this generator repeat from run to run.
  Random::seed(1);
  const GameContent field = content();
  // The lambda keeps its own copy of the content, so it does not depend on this function's local
  // still being alive.
  engine.registerScene(GameSceneBuilder::kSceneName,
                       [field](Scene& s) { GameSceneBuilder::build(s, field); });
  engine.openScene(GameSceneBuilder::kSceneName);
  // Counts from 0 to kColumns inclusive, which is 17 frames.
  for (int i = 0; i <= kColumns; ++i) engine.frame(kFrameSeconds);
  m_gm = *GameMonitor::in(engine.scene());
  // The level opens behind the stage panel, which holds the release back until it closes.
  if (m_gm->wiring().selectStage) m_gm->wiring().selectStage->hide();
  m_gm->touchUp({0, 0, 0});
  // No frame has run since the release, so the later losses are measured from an undamaged grid.
  m_startHitPoints = blockHitPoints();
  topUpBalls();
}

// full() reads the list's size again on each round, so the loop ends only because addBall()
// lengthens that list.
void FullFieldScenario::topUpBalls() {
  while (!full()) addBall();
}

bool FullFieldScenario::full() const {
  return static_cast<int>(m_gm->listBall().size()) >= m_balls;
}

void FullFieldScenario::addBall() {
  GameMonitor& gm = *m_gm;
  if (gm.listBall().size() < FieldGeometry::kMaxBalls) {
    gm.createBall(ballStart());
    return;
  }
  // The game stops at kMaxBalls; the bigger fields go past it through the same template.
  gm.createBallPastLimit(ballStart());
}

GameMonitor& FullFieldScenario::monitor() const {
  return *m_gm;
}

bool FullFieldScenario::started() const {
  return m_gm && m_gm->hasStarted();
}

int FullFieldScenario::movingBalls() const {
  if (!m_gm || !m_gm->currentLevelConfig()) return 0;
  // Half the level's speed separates balls in flight from those resting at the launch point.
  const float threshold = 0.5f * m_gm->currentLevelConfig()->balSpeed;
  int moving = 0;
  for (const Ref<BallBehavior>& b : m_gm->listBall()) {
    if (b && b->rBody && b->rBody->velocity().magnitude() > threshold) ++moving;
  }
  return moving;
}

double FullFieldScenario::hitPointsTaken() const {
  return m_startHitPoints - blockHitPoints();
}

double FullFieldScenario::blockHitPoints() const {
  double total = 0;
  // An empty Ref adds nothing, so a block that is gone counts as having lost all its hit points.
  for (const Ref<ObstacleBehavior>& o : m_gm->listObstacle()) {
    if (o) total += o->hp;
  }
  return total;
}

std::string FullFieldScenario::fault() const {
  // Has to come first: hitPointsTaken() below uses the controller without testing it.
  if (!started()) return "the level has not started";
  const int moving = movingBalls();
  // Doubling the count avoids a fraction: of 100 balls 50 are enough and 49 are not, and of 5
  // balls 3 must move.
  if (2 * moving < m_balls) {
    return std::to_string(moving) + " of " + std::to_string(m_balls) + " balls move";
  }
  if (hitPointsTaken() <= 0) return "no ball has hit a block";
  return {};
}
