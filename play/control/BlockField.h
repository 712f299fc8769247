#pragma once

class GameMonitor;
struct MonitorWiring;
class PlayState;
class ObstacleBehavior;

// The live blocks of both lists: the block step timer, the step speeds it and the waves
// give them, and their removal. Holds a back reference to the controller, which owns it,
// for the lists, the timer and the effects.
class BlockField {
 public:
  BlockField(GameMonitor& gm, const MonitorWiring& wiring, const PlayState& state);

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

 private:
  void emitDestroyEffect(const ObstacleBehavior& block);

  GameMonitor& m_gm;
  const MonitorWiring& m_wiring;
  const PlayState& m_state;
};
