#pragma once
#include "platform/core/Renderer.h"

// Draws nothing; keeps a nominal screen size so cameras and UI layout work headless.
class NullRenderer final : public Renderer {
 public:
  NullRenderer(int w = 540, int h = 960) : m_width(w), m_height(h) {}
  void renderFrame(Scene&) override {}
  [[nodiscard]] int width() const override { return m_width; }
  [[nodiscard]] int height() const override { return m_height; }
  [[nodiscard]] bool draws() const override { return false; }

 private:
  int m_width;
  int m_height;
};
