#pragma once
#include "platform/core/FrameTask.h"
#include "platform/math/Vector.h"

class BlockField;
class GameMonitor;
struct MonitorWiring;
class PlayState;
class GridBuilder;
class Hud;
class LevelOutcome;

// The controller's per-frame step and the release that starts a level: the pad under the
// pointer, the sweeps of the entity lists, the launch, the defeat and victory checks and
// the block step. Holds a back reference to the controller, which owns it and whose
// component runs the sweeps' tasks.
class FieldStep {
 public:
  FieldStep(GameMonitor& gm, const MonitorWiring& wiring, PlayState& state, const GridBuilder& grid,
            LevelOutcome& outcome, BlockField& blocks, Hud& hud);

  void update();
  // The first pointer-up of a level, once the stage panel is closed and play is not frozen:
  // the balls go along the launch aim and the first block step is due one interval later.
  void release();
  // A level is on the field, the stage panel closed, play neither frozen nor paused, and the
  // balls still wait: release() would start it.
  [[nodiscard]] bool awaitsRelease() const;

  // The sweeps walk their list by index and spread it over frames (see SweepRule).
  FrameTask ballsUpdate();
  FrameTask obstaclesUpdate();
  FrameTask unbreakableObstaclesUpdate();

 private:
  void followPointer();
  // Defeat before victory: a defeat that ends the level leaves no victory to see.
  void checkEnds();
  [[nodiscard]] bool stagePanelShowing() const;

  GameMonitor& m_gm;
  const MonitorWiring& m_wiring;
  PlayState& m_state;
  const GridBuilder& m_grid;
  LevelOutcome& m_outcome;
  BlockField& m_blocks;
  Hud& m_hud;
};
