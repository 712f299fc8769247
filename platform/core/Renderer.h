#pragma once

class Scene;

// A render back end: draws one frame of the scene. The window, the offscreen
// software surface and the null back end implement it.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void renderFrame(Scene& scene) = 0;
  [[nodiscard]] virtual int width() const = 0;
  [[nodiscard]] virtual int height() const = 0;
};
