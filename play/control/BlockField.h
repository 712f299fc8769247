#pragma once
#include <vector>

#include "platform/core/Ref.h"

class CameraShake;
class Challenges;
class ObstacleBehavior;
class PlayState;
struct MonitorWiring;

// The live blocks: the breakable and unbreakable lists, in placing order, the block step
// timer, the step speeds it and the waves give them, and their removal. Owns the lists and
// the timer. Holds the controller's wiring for the sound and the destruction effects.
class BlockField {
 public:
  BlockField(const MonitorWiring& wiring, const PlayState& state, const Challenges& challenges,
             CameraShake& shake);

  [[nodiscard]] const std::vector<Ref<ObstacleBehavior>>& listObstacle() const {
    return m_breakable;
  }
  [[nodiscard]] const std::vector<Ref<ObstacleBehavior>>& listUnbreakableObstacle() const {
    return m_unbreakable;
  }
  // Game time after which the next block step is due.
  [[nodiscard]] float moveObstacleTime() const { return m_moveObstacleTime; }

  // A placed block joins its list: breakable or unbreakable.
  void add(ObstacleBehavior& block);
  // No step is due until the next release schedules one.
  void resetStepTimer() { m_moveObstacleTime = 0; }
  // The next block step falls one step interval from now (the level's cooldown divided by
  // the speed multiplier).
  void scheduleNextStep();
  // Once the step is due, every block takes the step speed and the next one is scheduled.
  void stepIfDue();
  // Every block, breakable ones first, takes this speed; negative speeds slide blocks up.
  void setSpeed(float speed);
  // A block's death: a sound, its destruction effect, a shake, then out of its list and
  // destroyed, in that order.
  void removeObstacle(ObstacleBehavior& block);
  void removeUnbreakableObstacle(ObstacleBehavior& block);
  // Every block through its remove operation, breakable ones first, each list front first.
  void removeAll();

 private:
  void emitDestroyEffect(const ObstacleBehavior& block);

  const MonitorWiring& m_wiring;
  const PlayState& m_state;
  const Challenges& m_challenges;
  CameraShake& m_shake;
  std::vector<Ref<ObstacleBehavior>> m_breakable;
  std::vector<Ref<ObstacleBehavior>> m_unbreakable;
  float m_moveObstacleTime = 0;
};
