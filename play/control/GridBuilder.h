#pragma once
#include "platform/core/FrameTask.h"
#include "platform/math/Vector.h"
#include "record/StageLook.h"

class BlockField;
class Challenges;
class Component;
struct MonitorWiring;
class PlayState;
class ObstacleBehavior;
class SceneObject;
struct Color;

// Turns the current level's image into blocks under the wiring's gridContainer: one block per
// opaque pixel, sized, placed, given hit points and spin, and added to the block field. Owns
// the count of builds under way and the stage look of the last one. Holds the controller's
// wiring for the grid settings and its component to create the blocks in its scene.
class GridBuilder {
 public:
  // The top row's upper edge stays this far below the ceiling's inner face: the block faces
  // and labels stand in front of it and would otherwise show above it, under the HUD.
  static constexpr float kCeilingGap = 0.25f;
  // A tall grid is never lowered below this height, to leave the balls room above the pad;
  // rows beyond that stand above the ceiling until the grid steps down.
  static constexpr float kLowestFittedOrigin = 2.5f;

  GridBuilder(Component& owner, const MonitorWiring& wiring, const PlayState& state,
              const Challenges& challenges, BlockField& blocks);

  // Where a grid of `rows` rows at this pitch starts: the given origin, lowered just as far
  // as it takes for the top row to stay inside the arena, under the ceiling (and the HUD),
  // but not below kLowestFittedOrigin.
  [[nodiscard]] static Vec3 fittedOrigin(Vec3 origin, float pitch, int rows);

  // One image column per frame, the first inside the call that starts the task. Hit points
  // use the level number and multipliers as they stand when each block is placed.
  FrameTask build();
  // Some build has columns left to place.
  [[nodiscard]] bool building() const { return m_builds > 0; }

 private:
  void placeBlock(Color pixel, int x, int y, Vec3 origin, double hpScale);
  [[nodiscard]] double hitPointsOf(float xs, float ys) const;
  // The current level's stage look: its background on the camera, kept for the blocks.
  void applyStageLook();
  // The block in its kind's colour leaned to the stage's tint.
  void tint(ObstacleBehavior& block) const;
  // Hit points for a breakable block, then into its list.
  void enlist(ObstacleBehavior& block, float xs, float ys, double hpScale);

  Component& m_owner;
  const MonitorWiring& m_wiring;
  const PlayState& m_state;
  const Challenges& m_challenges;
  BlockField& m_blocks;
  int m_builds = 0;  // builds still placing columns
  StageLook m_look;
};
