#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "record/StageLook.h"

class FieldHost;
class MeshRenderer;
class TextLabel3D;
class Transform;

// A block of the level grid (tagged "Obstacle"). Breakable blocks hold hit points, show
// them on txtHp and take their colour from them (BlockPalette); every block moves by the decaying
// vertical impulse moveSpeed that the controller writes, on each call of obstacleUpdate.
class ObstacleBehavior : public Component {
 public:
  // Sets the starting hit points and the colour, then the label. Breakable blocks only.
  void init(double pHp, Color pColor);
  // The label's text, size and colours and the block's colour, from the hit points left.
  void refresh();
  // Takes damage; at 0 or less the controller removes the block (it stays readable
  // until the end of the frame). Callers check isBreakable first.
  void hit(double pDamage);
  // Writes vertexColor into every vertex of the block's mesh.
  void setVertexColor();
  // One movement step, measured in fixed physics steps, not frame time. A block at rest
  // is passed over until something it depends on changes (see RestKey).
  void obstacleUpdate();

  bool isBreakable = true;
  bool willRotate = false;
  Ref<TextLabel3D> txtHp;
  int destroyParticleIndex = 0;
  double maxHp = 0;
  double hp = 0;
  // The highest starting hit points of the level: the colour ramp's top (on a log scale).
  // 0: this block's own.
  double hpScale = 0;
  StageLook look;  // the stage's tint over the hit-point colour
  Color color;
  Color vertexColor;
  Ref<MeshRenderer> meshFilter;
  Vec3 defaultPos;
  Vec3 temPos;
  Vec3 rotSpeed;        // degrees per second about x, y, z
  float moveSpeed = 0;  // world units per second, positive is downwards

 private:
  // Everything a step of a block without impulse or rotation reads: its local position, its
  // parent (a root, or none) with that parent's pose, and the row it rises back to. A step
  // that left the block where it was keeps them; the next step finding the same bits would
  // compute the same pose again, so it is skipped. Bit for bit: -0 and 0 may step apart.
  struct RestKey {
    const Transform* parent = nullptr;
    Vec3 localPosition, parentPosition, parentEuler, parentScale;
    float defaultY = 0;
  };
  // False when the block is moving or turning, or sits deeper than one level under a root:
  // those always step.
  [[nodiscard]] bool canRest() const;
  [[nodiscard]] bool restsAsKept() const;
  void keepRest();
  // The movement itself; true when it ended the level.
  bool step(FieldHost& host);

  RestKey m_rest;
  bool m_resting = false;
};
