#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

// One frame's drawing, in screen pixels with the origin at the bottom-left, in
// painter's order. World renderers and the UI canvas fill it; a render back end
// turns it into pixels. Textures are back-end ids from TextureStore (0 = untextured).
struct DrawVertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

struct DrawCommand {
  enum class Kind { Triangles, Text };
  Kind kind = Kind::Triangles;
  uint32_t texture = 0;
  std::vector<DrawVertex> vertices;  // Triangles: a triangle list
  // Text: UTF-8 text whose box's bottom-left corner is at position (pixels).
  std::string text;
  Vec2 position;
  float pixelSize = 16;
  Color color;
  bool hasClip = false;
  Vec2 clipMin, clipMax;  // optional scissor rectangle
};

class DrawList {
 public:
  // Keeps the vertex buffers of the cleared commands for the next frame's.
  void clear();
  void addTriangles(std::span<const DrawVertex> vertices, uint32_t texture = 0);
  // Four corners in order (bottom-left, bottom-right, top-right, top-left).
  void addQuad(const Vec2 (&corners)[4], Color color, uint32_t texture = 0);
  void addQuad(const Vec2 (&corners)[4], const Color (&colors)[4], uint32_t texture = 0);
  void addRect(Vec2 min, Vec2 max, Color color, uint32_t texture = 0);
  void addText(std::string text, Vec2 bottomLeft, float pixelSize, Color color);
  [[nodiscard]] const std::vector<DrawCommand>& commands() const { return m_commands; }
  [[nodiscard]] std::vector<DrawCommand>& commands() { return m_commands; }

 private:
  std::vector<DrawCommand> m_commands;
  std::vector<std::vector<DrawVertex>> m_spare;
};
