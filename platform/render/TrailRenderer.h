#pragma once
#include <deque>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/WorldRenderer.h"

// A ribbon behind a moving object: after each frame's movement it records the object's
// world position whenever it has moved minVertexDistance, keeps each point for `time` seconds of
// game time and draws them as a camera-facing strip from the head (startWidth, startColor) to the
// tail (endWidth, endColor). With autodestruct set, a trail whose object has been
// detached (it has no parent) destroys that object once its last point has faded;
// this is how a dying ball leaves its trail behind.
class TrailRenderer : public WorldRenderer {
 public:
  float time = 0.5f;  // seconds each point lives
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  Color startColor;
  Color endColor = Color::white().withAlpha(0);
  float minVertexDistance = 0.05f;
  bool emitting = true;
  bool autodestruct = false;

  [[nodiscard]] int positionCount() const { return static_cast<int>(m_points.size()); }

  void advance(float dt) override;
  [[nodiscard]] bool advances() const override { return true; }
  // Its points only feed drawing; a left-behind trail still fades out to remove itself.
  [[nodiscard]] bool advancesUndrawn() const override;
  [[nodiscard]] Bounds worldBounds() const override;
  void render(RenderQueue& queue) const override;

 private:
  struct Point {
    Vec3 position;
    float born;
  };
  void record();
  [[nodiscard]] bool faded() const { return m_points.empty(); }

  std::deque<Point> m_points;  // oldest first
  float m_age = 0;             // game seconds this trail has advanced
  bool m_hasLast = false;
  Vec3 m_last;  // last recorded position, kept after its point fades
};
