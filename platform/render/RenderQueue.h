#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector.h"
#include "platform/render/DrawList.h"

class Camera;

// A world-space vertex as renderers submit it; uv has its origin at the texture's top-left.
struct WorldVertex {
  Vec3 position;
  Color color;
  Vec2 uv;
};

// One frame's world primitives as one camera sees them. Renderers open an item, add
// triangles to it and the queue projects them to screen pixels at once (clipped at
// the near plane); flush() sorts the items back to front and appends them to a
// DrawList. Triangles wholly beyond the far plane are dropped, others are not cut at
// it; an item sorts as a unit.
// Short-lived: built and flushed inside one RenderSystem::collect().
class RenderQueue {
 public:
  explicit RenderQueue(const Camera& camera);

  [[nodiscard]] const Camera& camera() const { return m_camera; }
  // Camera position and its right, up and forward axes in world space.
  [[nodiscard]] Vec3 cameraPosition() const { return m_cameraPosition; }
  [[nodiscard]] Vec3 cameraRight() const { return m_right; }
  [[nodiscard]] Vec3 cameraUp() const { return m_up; }
  [[nodiscard]] Vec3 cameraForward() const { return m_forward; }
  [[nodiscard]] float depthOf(Vec3 world) const;

  // Starts an item that sorts at view depth `depth` (farther first; at equal depth
  // lower sortingOrder first, then submission order).
  void beginItem(float depth, int sortingOrder, uint32_t texture = 0);
  // Adds a triangle to the open item, cut at the near plane.
  void addTriangle(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c);
  // Two triangles (bl, br, tr) and (bl, tr, tl), never culled.
  void addQuad(const WorldVertex (&corners)[4]);
  // A text item whose box is centred on the world point; pixel size follows distance.
  void addText(const std::string& text, Vec3 worldCenter, float worldHeight, Color color,
               int sortingOrder);

  // Whether a face with this world normal through this point turns away from the
  // camera (front faces wind clockwise as the camera sees them).
  [[nodiscard]] bool facesAway(Vec3 normal, Vec3 point) const;
  // Reusable buffer for a renderer's transformed vertices within one render() call.
  [[nodiscard]] std::vector<WorldVertex>& scratch() { return m_scratch; }

  // Appends the items in painter's order to out and empties the queue.
  void flush(DrawList& out);

 private:
  struct Item {
    float depth;
    int sortingOrder;
    uint32_t sequence;
    uint32_t texture;
    uint32_t firstVertex;
    uint32_t vertexCount;
    int textIndex;  // -1 for triangles
  };
  struct ViewVertex {
    Vec3 view;
    Color color;
    Vec2 uv;
  };
  struct TextEntry {
    std::string text;
    Vec2 bottomLeft;
    float pixelSize;
    Color color;
  };
  [[nodiscard]] ViewVertex toView(const WorldVertex& v) const;
  void emitClipped(const ViewVertex* poly, int count);
  [[nodiscard]] DrawVertex toScreen(const ViewVertex& v) const;

  const Camera& m_camera;
  Matrix4 m_worldToView;
  Vec3 m_cameraPosition, m_right, m_up, m_forward;
  float m_near;
  float m_far;
  // Screen = centre + view.xy * scale (divided by depth in perspective).
  bool m_orthographic;
  Vec2 m_center, m_scale;
  std::vector<Item> m_items;
  std::vector<DrawVertex> m_vertices;
  std::vector<TextEntry> m_texts;
  std::vector<WorldVertex> m_scratch;
};
