#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "record/StageLook.h"

class MeshRenderer;
class TextLabel3D;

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
  // One movement step, measured in fixed physics steps, not frame time.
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
};
