#pragma once
#include <memory>

#include "platform/core/Renderer.h"

// A renderer that can leave frames undrawn without the scene knowing: while skipping, frames
// are not drawn, yet the scene still counts as drawn (draws() is inner's), so a replay that
// runs ahead plays exactly the frames it would have shown.
class SkippableRenderer final : public Renderer {
 public:
  explicit SkippableRenderer(std::unique_ptr<Renderer> inner) : m_inner(std::move(inner)) {}

  void renderFrame(Scene& scene) override {
    if (!m_skipping) m_inner->renderFrame(scene);
  }
  [[nodiscard]] int width() const override { return m_inner->width(); }
  [[nodiscard]] int height() const override { return m_inner->height(); }
  [[nodiscard]] bool draws() const override { return m_inner->draws(); }

  void setSkipping(bool skipping) { m_skipping = skipping; }
  [[nodiscard]] Renderer& inner() { return *m_inner; }

 private:
  std::unique_ptr<Renderer> m_inner;
  bool m_skipping = false;
};
