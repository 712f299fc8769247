#include "play/field/ObstacleBehavior.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "play/field/BlockPalette.h"
#include "play/field/DisplayOptions.h"
#include "play/field/FieldHost.h"
#include "play/field/HitPointText.h"
#include "record/LevelImage.h"

namespace {
constexpr float kImpulseDecay = 1.1f;
constexpr float kImpulseRest = 0.1f;
constexpr float kRiseAllowance = 0.01f;
constexpr float kLostBelowY = -1.3f;
// The label's height in block units, and how much of the block's width its text may use:
// short of the edges, so the labels of neighbouring blocks never run into one number. The
// glyph width is the label's own estimate of bold digits.
constexpr float kLabelHeight = 0.85f;
constexpr float kLargeLabelHeight = 1.15f;
constexpr float kLabelWidth = 0.82f;
constexpr float kLargeLabelWidth = 0.9f;
constexpr float kGlyphAspect = 0.7f;
// Giants keep the label of a block one and a half cells high.
constexpr float kTallestLabelCells = 1.5f;

bool sameBits(const Vec3& a, const Vec3& b) {
  return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}
}  // namespace

void ObstacleBehavior::init(double pHp, Color pColor) {
  maxHp = pHp;
  hp = pHp;
  color = pColor;
  refresh();
}

void ObstacleBehavior::refresh() {
  if (!isBreakable) return;
  // On a log scale, so plain blocks still differ from one another next to a level's giants.
  const double top = hpScale > 0 ? hpScale : maxHp;
  vertexColor = look.tinted(
      BlockPalette::fill(std::log1p(std::max(hp, 0.0)) / std::log1p(std::max(top, 1e-9))));
  setVertexColor();
  TextLabel3D* label = txtHp.get();
  if (!label) return;
  label->text = HitPointText::format(hp);
  label->color = BlockPalette::textOn(vertexColor);
  const bool large = DisplayOptions::current().largeText;
  const Vec3 scale = transform().localScale;
  const float sy = scale.y > 0 ? scale.y : 1;
  const float chars = static_cast<float>(label->text.size());
  const float byWidth =
      (large ? kLargeLabelWidth : kLabelWidth) * scale.x / (kGlyphAspect * chars * sy);
  const float byHeight = (large ? kLargeLabelHeight : kLabelHeight) *
                         std::min(sy, kTallestLabelCells * LevelImage::localScale(1, 1).y) / sy;
  label->size = std::min(byWidth, byHeight);
}

void ObstacleBehavior::hit(double pDamage) {
  hp -= pDamage;
  refresh();
  FieldHost* host = FieldHost::in(scene());
  if (host) host->blockHit();
  if (hp <= 0 && host) host->removeObstacle(*this);
}

void ObstacleBehavior::setVertexColor() {
  if (meshFilter) meshFilter->mesh.setColor(vertexColor);
}

bool ObstacleBehavior::canRest() const {
  // Only +0 leaves y as it is whatever its sign.
  if (willRotate || std::bit_cast<std::uint32_t>(moveSpeed) != 0) return false;
  const Transform* p = transform().parent();
  return !p || !p->parent();
}

bool ObstacleBehavior::restsAsKept() const {
  const Transform& t = transform();
  const Transform* p = t.parent();
  if (p != m_rest.parent || !sameBits(t.localPosition, m_rest.localPosition) ||
      std::bit_cast<std::uint32_t>(defaultPos.y) != std::bit_cast<std::uint32_t>(m_rest.defaultY))
    return false;
  return !p || (sameBits(p->localPosition, m_rest.parentPosition) &&
                sameBits(p->localEulerAngles, m_rest.parentEuler) &&
                sameBits(p->localScale, m_rest.parentScale));
}

void ObstacleBehavior::keepRest() {
  const Transform& t = transform();
  m_rest.parent = t.parent();
  m_rest.localPosition = t.localPosition;
  m_rest.defaultY = defaultPos.y;
  if (const Transform* p = m_rest.parent) {
    m_rest.parentPosition = p->localPosition;
    m_rest.parentEuler = p->localEulerAngles;
    m_rest.parentScale = p->localScale;
  }
}

void ObstacleBehavior::obstacleUpdate() {
  // A resting block's step does nothing whatever the controller's state, so that is not
  // even looked up.
  const bool restable = canRest();
  if (restable && m_resting && restsAsKept()) return;
  FieldHost* host = FieldHost::in(scene());
  if (!host || !host->isPlaying() || !host->hasStarted()) return;
  const Vec3 before = transform().localPosition;
  const bool ended = step(*host);
  // The parent and the row are as they were before the step: it moves only this block.
  m_resting = restable && !ended && sameBits(transform().localPosition, before);
  if (m_resting) keepRest();
}

bool ObstacleBehavior::step(FieldHost& host) {
  temPos = transform().position();
  temPos.y -= moveSpeed * Time::fixedDeltaTime();
  if (temPos.y > defaultPos.y + kRiseAllowance) temPos.y = defaultPos.y;
  if (moveSpeed > 0) {
    host.moveShake();
    moveSpeed /= kImpulseDecay;
    if (moveSpeed < kImpulseRest) moveSpeed = 0;
  } else if (moveSpeed < 0) {
    host.moveShake();
    moveSpeed /= kImpulseDecay;
    if (moveSpeed > -kImpulseRest) moveSpeed = 0;
  }
  transform().setPosition(temPos);
  if (willRotate) transform().rotate(rotSpeed * Time::deltaTime());
  // The level is lost in the very step the block sinks past the bottom.
  const bool lost = transform().position().y < kLostBelowY;
  if (lost) host.endGame();
  return lost;
}
