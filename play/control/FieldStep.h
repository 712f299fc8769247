#pragma once
#include "platform/core/FrameTask.h"

class BallSupply;
class BlockField;
class Component;
class DropsAndBullets;
class Hud;
class LevelOutcome;
class PlayState;
struct MonitorWiring;

// The controller's per-frame step and the release that starts a level: the pad under the
// pointer, the sweeps of the entity lists, the launch, the checks for the level's end and the
// block step. Owns willFollowPointer: the pad follows the pointer unless an on-screen button is
// hovered. Holds the controller's wiring for the screens, the pad and the camera, and its
// component to run the sweeps' tasks on.
class FieldStep {
 public:
  struct Parts {
    PlayState& state;
    BallSupply& supply;
    BlockField& blocks;
    DropsAndBullets& drops;
    LevelOutcome& outcome;
    Hud& hud;
  };

  FieldStep(Component& owner, const MonitorWiring& wiring, Parts parts);

  void update();
  // The first pointer-up of a level, once awaitsRelease(): the balls go along the launch aim
  // and the first block step is due one interval later.
  void release();
  // A level is on the field, the stage panel closed, play neither frozen nor paused, and the
  // balls still wait: release() would start it.
  [[nodiscard]] bool awaitsRelease() const;

  [[nodiscard]] bool willFollowPointer() const { return m_willFollowPointer; }
  void setFollowPointer(bool follow) { m_willFollowPointer = follow; }

  // The sweeps walk their list by index and spread it over frames (see SweepRule).
  FrameTask ballsUpdate();
  FrameTask obstaclesUpdate();
  FrameTask unbreakableObstaclesUpdate();

 private:
  void followPointer();
  [[nodiscard]] bool stagePanelShowing() const;

  Component& m_owner;
  const MonitorWiring& m_wiring;
  Parts m_parts;
  bool m_willFollowPointer = true;
};
