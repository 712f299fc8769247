#pragma once
#include "platform/core/FrameTask.h"
#include "platform/math/Vector.h"
#include "record/StageLook.h"

class GameMonitor;
class ObstacleBehavior;
class SceneObject;
struct Color;

// Turns the current level's image into blocks under the controller's gridContainer: one
// block per opaque pixel, sized, placed, given hit points and spin, and appended to the
// controller's breakable or unbreakable list. Holds a back reference to the controller,
// which owns it, for the grid settings and the lists.
class GridBuilder {
 public:
  explicit GridBuilder(GameMonitor& gm);

  // One image column per frame, the first inside the call that starts the task. Hit points
  // use the level number and multipliers as they stand when each block is placed.
  FrameTask build();
  // Some build has columns left to place.
  [[nodiscard]] bool building() const { return m_builds > 0; }

 private:
  void placeBlock(Color pixel, int x, int y, Vec3 origin);
  // The current level's stage look: its background on the camera, kept for the blocks.
  void applyStageLook();
  // The block in its kind's colour leaned to the stage's tint.
  void tint(ObstacleBehavior& block) const;
  // Hit points for a breakable block, then into its list.
  void enlist(ObstacleBehavior& block, float xs, float ys);

  GameMonitor& m_gm;
  int m_builds = 0;  // builds still placing columns
  StageLook m_look;
};
