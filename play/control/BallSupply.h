#pragma once
#include <vector>

#include "platform/core/FrameTask.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class BallBehavior;
class Component;
class Hud;
struct MonitorWiring;

// The balls in play: creation under the ball limit, clones queued by pad bounces, the
// launch queue and its task, tripling, and the two on-screen items. Owns listBall (live
// balls in creation order) and ballToShoot (balls queued for launch). Holds the controller's
// wiring for the ball template and the pad, and its component to create balls in its scene.
class BallSupply {
 public:
  BallSupply(Component& owner, const MonitorWiring& wiring, Hud& hud);

  [[nodiscard]] const std::vector<Ref<BallBehavior>>& listBall() const { return m_balls; }
  [[nodiscard]] int ballToShoot() const { return m_ballToShoot; }

  // One ball at rest at pos, unless FieldGeometry::kMaxBalls are in play.
  void createBall(Vec3 pos);
  // One ball even past the limit, through the same template: the stress fields' way to more
  // balls than the game allows. The game itself never calls it.
  void createBallPastLimit(Vec3 pos);
  // A level's starting balls at the origin: BallNum skill level + 1.
  void createStartingBalls();
  // Queues one clone while the pad's budget lasts.
  void shootBall();
  // An empty launch queue, for a level start.
  void clearQueue() { m_ballToShoot = 0; }
  void removeBall(BallBehavior& ball);
  // Every ball through removeBall, front first.
  void removeAll();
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

  Component& m_owner;
  const MonitorWiring& m_wiring;
  Hud& m_hud;
  std::vector<Ref<BallBehavior>> m_balls;
  int m_ballToShoot = 0;
};
