/*
 * Turns the level image into blocks, one image column per frame. build() first scans the whole
 * image for the highest hit points, then takes the stage look, and only then places blocks, so
 * that one build's blocks share the same scale. placeBlock() creates, sizes and positions a block,
 * and enlist() puts it in the controller's list for its kind.
 */
#include "play/GridBuilder.h"

#include <algorithm>
#include <memory>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "play/FieldGeometry.h"
#include "play/GameMonitor.h"
#include "play/LevelConfigBehavior.h"
#include "play/ObstacleBehavior.h"
#include "play/StageConfigBehavior.h"
#include "record/LevelImage.h"

GridBuilder::GridBuilder(GameMonitor& gm) : m_gm(gm) {}

// Lowers the origin so that the top row, with half a pitch above its centre, stays kCeilingGap
// below the ceiling; 11 rows at pitch 0.23 put the origin 2.3 under that row's centre. The
// lowering stops at kLowestFittedOrigin, and an origin already at or below that is left alone. The
// origin is not raised.
Vec3 GridBuilder::fittedOrigin(Vec3 origin, float pitch, int rows) {
  const float topEdge = FieldGeometry::kCeilingY - kCeilingGap - 0.5f * pitch;
  const float fitted = topEdge - static_cast<float>(std::max(rows - 1, 0)) * pitch;
  origin.y = std::max(std::min(origin.y, fitted), std::min(origin.y, kLowestFittedOrigin));
  return origin;
}

double GridBuilder::hitPointsOf(float xs, float ys) const {
  return m_gm.currentLevelConfig->help.hitPoints(
      LevelImage::hitPoints(m_gm.currentPlayingLevel, m_gm.currentLevelConfig->baseHP, xs, ys,
                            m_gm.BlockHPMultiplier, m_gm.GiantBlockMultiplier));
}

FrameTask GridBuilder::build() {
  // The image is kept for the whole build, even if another level starts meanwhile.
  const std::shared_ptr<const LevelImage> image = m_gm.currentLevelConfig->stageSprite;
  // Leaves before m_builds is raised, so this call does not make building() true.
  if (!image) co_return;
  const Vec3 origin = fittedOrigin(m_gm.startPos ? m_gm.startPos->transform().position() : Vec3{},
                                   m_gm.padding, image->height());
  // The colour ramp's top: the strongest block of the whole level, placed or not yet.
  double hpScale = 0;
  for (int x = 0; x < image->width(); ++x) {
    for (int y = 0; y < image->height(); ++y) {
      const Color pixel = image->colorAt(x, y);
      if (pixel.a == 0) continue;
      const LevelImage::Block cell = *LevelImage::decodeColor(pixel, x, y);
      hpScale = std::max(hpScale, hitPointsOf(cell.xs, cell.ys));
    }
  }
  applyStageLook();
  // A count and not a flag, because builds can overlap: when one of two ends, 1 is left and
  // building() still holds off the victory.
  ++m_builds;
  for (int x = 0; x < image->width(); ++x) {
    for (int y = 0; y < image->height(); ++y) {
      const Color pixel = image->colorAt(x, y);
      if (pixel.a != 0) placeBlock(pixel, x, y, origin, hpScale);
    }
    // Also waits after the last column, so the build counts as running for one more frame.
    co_await nextFrame();
  }
  --m_builds;
}

void GridBuilder::placeBlock(Color pixel, int x, int y, Vec3 origin, double hpScale) {
  const LevelImage::Block cell = *LevelImage::decodeColor(pixel, x, y);
  SceneObject& block =
      m_gm.scene().instantiate(m_gm.listObstacleTemplate.at(cell.kind), m_gm.gridContainer.get());
  block.transform().localScale = LevelImage::localScale(cell.xs, cell.ys);
  // The collider was made at the template's scale.
  if (auto* c = block.getComponent<Collider2D>()) c->refreshShape();
  const Vec3 pos = LevelImage::blockPosition(origin, m_gm.padding, x, y, cell.xs, cell.ys);
  block.transform().setPosition(pos);
  ObstacleBehavior* o = block.getComponent<ObstacleBehavior>();
  o->defaultPos = pos;
  tint(*o);
  enlist(*o, cell.xs, cell.ys, hpScale);
  if (cell.willRotate) {
    o->willRotate = true;
    o->rotSpeed = {0, 0, cell.rotSpeed};
  }
}

void GridBuilder::enlist(ObstacleBehavior& block, float xs, float ys, double hpScale) {
  // Unbreakable blocks get no hit points here and stay out of listObstacle, the list whose
  // emptiness means victory.
  if (!block.isBreakable) {
    m_gm.listUnbreakableObstacle.push_back(block);
    return;
  }
  // Set before init(), so the scale and look are in place when it runs.
  block.hpScale = hpScale;
  block.look = m_look;
  block.init(hitPointsOf(xs, ys), Color(1, 0, 0, 1));
  m_gm.listObstacle.push_back(block);
}

// A level without a stage falls back to a default StageLook, so no earlier stage's look remains.
void GridBuilder::applyStageLook() {
  const StageConfigBehavior* stage = m_gm.getStageData(*m_gm.currentLevelConfig);
  m_look = stage ? stage->look : StageLook{};
  if (m_gm.cam) m_gm.cam->backgroundColor = m_look.background;
}

void GridBuilder::tint(ObstacleBehavior& block) const {
  block.vertexColor = m_look.tinted(block.vertexColor);
  block.setVertexColor();
}
