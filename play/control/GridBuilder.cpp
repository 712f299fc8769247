/*
 * A build walks the level image twice: the first pass finds the highest hit points, the top of the
 * colour ramp, and the second creates the blocks, pausing after each column. A pixel is decoded to
 * a cell, then its block is created, scaled, positioned, tinted and enlisted. The stage look has
 * to be applied between the passes, because tinting and enlisting read m_look. Both passes take
 * hit points from the same helper, so ramp and blocks follow one formula.
 */
#include "play/control/GridBuilder.h"

#include <algorithm>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "play/control/BlockField.h"
#include "play/control/Challenges.h"
#include "play/control/LevelCatalogue.h"
#include "play/control/MonitorWiring.h"
#include "play/control/PlayState.h"
#include "play/field/FieldGeometry.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "play/field/StageConfigBehavior.h"
#include "record/LevelImage.h"

GridBuilder::GridBuilder(Component& owner, const MonitorWiring& wiring, const PlayState& state,
                         const Challenges& challenges, BlockField& blocks)
    : m_owner(owner),
      m_wiring(wiring),
      m_state(state),
      m_challenges(challenges),
      m_blocks(blocks) {}

// The fitted origin is the centre of the bottom row when the top row just fits. With a ceiling at
// 10 and pitch 1, the top row's centre may reach 10 - 0.25 - 0.5 = 9.25; four rows then fit from
// 6.25, so an origin at 5 stays, while eight rows would need 2.25 and stop at 2.5.
Vec3 GridBuilder::fittedOrigin(Vec3 origin, float pitch, int rows) {
  const float topEdge = FieldGeometry::kCeilingY - kCeilingGap - 0.5f * pitch;
  // An image of no rows counts as one row here, so the limit does not rise above topEdge.
  const float fitted = topEdge - static_cast<float>(std::max(rows - 1, 0)) * pitch;
  // The lower bound is itself capped by the given height, so an origin that is already below 2.5,
  // say 1, comes back as 1: the grid is lowered or left, never raised.
  origin.y = std::max(std::min(origin.y, fitted), std::min(origin.y, kLowestFittedOrigin));
  return origin;
}

double GridBuilder::hitPointsOf(float xs, float ys) const {
  return m_state.currentLevelConfig()->help.hitPoints(LevelImage::hitPoints(
      m_state.currentPlayingLevel(), m_state.currentLevelConfig()->baseHP, xs, ys,
      m_challenges.BlockHPMultiplier(), m_challenges.GiantBlockMultiplier()));
}

FrameTask GridBuilder::build() {
  // The image is kept for the whole build, even if another level starts meanwhile.
  const std::shared_ptr<const LevelImage> image = m_state.currentLevelConfig()->stageSprite;
  // Leaves before the stage look and m_builds are touched, so a level with no image keeps the
  // earlier look and does not count as a build.
  if (!image) co_return;
  const Vec3 origin =
      fittedOrigin(m_wiring.startPos ? m_wiring.startPos->transform().position() : Vec3{},
                   m_wiring.padding, image->height());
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
  // A count rather than a flag, so that one build finishing does not hide another that is still
  // placing columns. LevelOutcome::checkEnds holds back the victory while it is above 0.
  ++m_builds;
  for (int x = 0; x < image->width(); ++x) {
    for (int y = 0; y < image->height(); ++y) {
      const Color pixel = image->colorAt(x, y);
      if (pixel.a != 0) placeBlock(pixel, x, y, origin, hpScale);
    }
    // An empty column takes its frame too, and the wait also follows the last column, so
    // building() turns false a frame after the last block was placed.
    co_await nextFrame();
  }
  --m_builds;
}

void GridBuilder::placeBlock(Color pixel, int x, int y, Vec3 origin, double hpScale) {
  const LevelImage::Block cell = *LevelImage::decodeColor(pixel, x, y);
  SceneObject& block = m_owner.scene().instantiate(m_wiring.listObstacleTemplate.at(cell.kind),
                                                   m_wiring.gridContainer.get());
  block.transform().localScale = LevelImage::localScale(cell.xs, cell.ys);
  // The collider was made at the template's scale.
  if (auto* c = block.getComponent<Collider2D>()) c->refreshShape();
  const Vec3 pos = LevelImage::blockPosition(origin, m_wiring.padding, x, y, cell.xs, cell.ys);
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

// Unbreakable blocks join the field as they are, without hit points, ramp or look.
void GridBuilder::enlist(ObstacleBehavior& block, float xs, float ys, double hpScale) {
  if (!block.isBreakable) {
    m_blocks.add(block);
    return;
  }
  // Ramp and look are set before init, so that they are in place when it runs.
  block.hpScale = hpScale;
  block.look = m_look;
  block.init(hitPointsOf(xs, ys), Color(1, 0, 0, 1));
  m_blocks.add(block);
}

void GridBuilder::applyStageLook() {
  const StageConfigBehavior* stage = LevelCatalogue::stageOf(*m_state.currentLevelConfig());
  // A level outside any stage falls back to the default look, so the previous stage's colours do
  // not linger on blocks or camera.
  m_look = stage ? stage->look : StageLook{};
  if (m_wiring.cam) m_wiring.cam->backgroundColor = m_look.background;
}

void GridBuilder::tint(ObstacleBehavior& block) const {
  block.vertexColor = m_look.tinted(block.vertexColor);
  block.setVertexColor();
}
