#pragma once
#include <memory>
#include <string>

#include "platform/core/Renderer.h"
#include "platform/render/DrawList.h"

struct SDL_Window;
class SoftwareRasterizer;

// A resizable SDL2 window. Each frame's DrawList is painted by the software rasterizer,
// as offscreen, and copied into the window's own surface, so the window and a screenshot
// show the same pixels and no GPU (or software GL standing in for one) is involved. Events come in
// through SdlEventPump, which the app installs on the engine.
class SdlWindowRenderer final : public Renderer {
 public:
  // Throws std::runtime_error starting "no display" when no window can be opened.
  SdlWindowRenderer(const std::string& title, int width, int height);
  ~SdlWindowRenderer() override;

  void renderFrame(Scene& scene) override;
  void setTitle(const std::string& title);
  // The window's size in pixels.
  [[nodiscard]] int width() const override;
  [[nodiscard]] int height() const override;

 private:
  SDL_Window* m_window = nullptr;
  // Remade whenever the drawable size changes.
  std::unique_ptr<SoftwareRasterizer> m_raster;
  DrawList m_list;
};
