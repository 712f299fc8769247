#pragma once
#include <memory>
#include <string>

#include "platform/core/Renderer.h"
#include "platform/render/DrawList.h"

struct SDL_Surface;
struct SDL_Window;
class SoftwareRasterizer;

// A resizable SDL2 window. Each frame's DrawList is painted by the software rasterizer,
// as offscreen, and copied into the window's own surface, so the window and a screenshot
// show the same pixels and no GPU (or software GL standing in for one) is involved. Events come in
// through SdlEventPump, which the app installs on the engine. In the browser the painted
// frame goes straight into the page's canvas instead (the surface would cost two more
// copies there).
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

  // Shows the painted frame; one definition per platform: the window's surface on desktops
  // (SdlWindowPresent.cpp), the page's canvas in the browser (CanvasPresent.cpp).
  void present(SDL_Surface& surface);
};
