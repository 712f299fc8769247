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
  // False for a back end that puts nothing on screen: what only drawing needs is skipped.
  [[nodiscard]] virtual bool draws() const { return true; }
};
