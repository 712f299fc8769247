#pragma once
#include "platform/core/FrameTask.h"
#include "platform/math/Vector.h"

class BallBehavior;
class GameMonitor;
struct MonitorWiring;
class Hud;

// The balls in play: creation under the ball limit, clones queued by pad bounces, the
// launch queue and its task, tripling, and the two on-screen items. Holds a back
// reference to the controller, which owns it, for listBall, ballToShoot and the pad.
class BallSupply {
 public:
  BallSupply(GameMonitor& gm, const MonitorWiring& wiring, Hud& hud);

  // One ball at rest at pos, unless FieldGeometry::kMaxBalls are in play.
  void createBall(Vec3 pos);
  // A level's starting balls at the origin: BallNum skill level + 1.
  void createStartingBalls();
  // Queues one clone while the pad's budget lasts.
  void shootBall();
  void removeBall(BallBehavior& ball);
  // Launches one queued ball per frame from just above the pad until the queue is empty.
  FrameTask shootBallTask();
  // Two companions at the place of every ball in play now.
  void tripleAllBalls();
  void shoot3Balls();
  // The on-screen items work below a smaller limit and spend one item each.
  void buttonTripleBallClicked();
  void buttonShootBallClicked();
  // The item video's pay: 1 triple-ball or 5 shoot-ball items, even odds.
  void rewardItemAd();

 private:
  [[nodiscard]] bool itemsUsable() const;

  GameMonitor& m_gm;
  const MonitorWiring& m_wiring;
  Hud& m_hud;
};
