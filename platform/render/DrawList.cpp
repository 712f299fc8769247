/*
 * Collects a frame's triangles and text as commands in the order they are added. Rectangles and
 * quads are broken down into triangles for addTriangles, which extends only the last command, so
 * batching never changes the painting order. clear moves used vertex buffers to m_spare, where
 * later triangle commands pick them up.
 */
#include "platform/render/DrawList.h"

void DrawList::clear() {
  for (DrawCommand& c : m_commands) {
    // Text commands have no vertex buffer worth keeping.
    if (c.vertices.capacity() == 0) continue;
    c.vertices.clear();
    m_spare.push_back(std::move(c.vertices));
  }
  m_commands.clear();
}

void DrawList::addTriangles(std::span<const DrawVertex> vertices, uint32_t texture) {
  if (vertices.empty()) return;
  // Consecutive untextured or same-texture triangles share one command.
  if (m_commands.empty() || m_commands.back().kind != DrawCommand::Kind::Triangles ||
      m_commands.back().texture != texture || m_commands.back().hasClip) {
    // A clipped command is not extended either, as its scissor rectangle would cut the new
    // triangles too.
    DrawCommand& c = m_commands.emplace_back();
    c.texture = texture;
    if (!m_spare.empty()) {
      c.vertices = std::move(m_spare.back());
      m_spare.pop_back();
    }
  }
  auto& v = m_commands.back().vertices;
  v.insert(v.end(), vertices.begin(), vertices.end());
}

void DrawList::addQuad(const Vec2 (&p)[4], Color color, uint32_t texture) {
  const Color colors[4] = {color, color, color, color};
  addQuad(p, colors, texture);
}

void DrawList::addQuad(const Vec2 (&p)[4], const Color (&c)[4], uint32_t texture) {
  // v runs downward: the bottom corners get 1 and the top ones 0.
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const DrawVertex v[6] = {{p[0], c[0], uv[0]}, {p[1], c[1], uv[1]}, {p[2], c[2], uv[2]},
                           {p[0], c[0], uv[0]}, {p[2], c[2], uv[2]}, {p[3], c[3], uv[3]}};
  addTriangles(v, texture);
}

void DrawList::addRect(Vec2 min, Vec2 max, Color color, uint32_t texture) {
  const Vec2 p[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  addQuad(p, color, texture);
}

void DrawList::addText(std::string text, Vec2 bottomLeft, float pixelSize, Color color) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.text = std::move(text);
  c.position = bottomLeft;
  c.pixelSize = pixelSize;
  c.color = color;
  m_commands.push_back(std::move(c));
}
