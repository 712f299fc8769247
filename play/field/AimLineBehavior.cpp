/*
 * Redraws the aim line on each update: it requests a path with the number of dots as the point
 * count, then puts dot i on point i and hides the dots left over.
 */
#include "play/field/AimLineBehavior.h"

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "play/field/FieldGeometry.h"
#include "play/field/FieldHost.h"
#include "play/field/LaunchAim.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/PadBehavior.h"

PadBehavior* AimLineBehavior::waitingPad() const {
  const FieldHost* host = FieldHost::in(scene());
  PadBehavior* pad = host ? host->pad() : nullptr;
  // A non-null pad implies a non-null host, so host can be dereferenced here.
  return pad && host->awaitsRelease() ? pad : nullptr;
}

void AimLineBehavior::update() {
  const PadBehavior* waiting = waitingPad();
  m_shown = waiting && Input::pointerHeld();
  // Stays empty while the line is not shown, which makes the loop below hide the dots.
  std::vector<Vec2> points;
  if (m_shown) {
    const Vec3 pad = waiting->transform().position();
    const Vec3 from = LaunchAim::restingBallPosition(pad);
    points = LaunchAim::path(from.xy(), LaunchAim::direction(pad.x), FieldGeometry::kBallTurnX,
                             FieldGeometry::kCeilingY, kDotSpacing, static_cast<int>(dots.size()));
  }
  for (size_t i = 0; i < dots.size(); ++i) {
    SceneObject* dot = dots[i].get();
    if (!dot) continue;
    dot->setActive(i < points.size());
    if (i < points.size()) dot->transform().setPosition({points[i].x, points[i].y, 0});
  }
}
