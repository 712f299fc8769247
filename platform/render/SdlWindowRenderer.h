#pragma once
#include <memory>
#include <string>

#include "platform/core/Renderer.h"
#include "platform/render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
class SoftwareRasterizer;

// A resizable SDL2 window. Each frame's DrawList is painted by the software rasterizer,
// as offscreen, and shown through one streaming texture of the drawable size, so the
// window and a screenshot show the same pixels. Events come in through SdlEventPump,
// which the app installs on the engine.
class SdlWindowRenderer final : public Renderer {
 public:
  // Throws std::runtime_error starting "no display" when no window can be opened.
  SdlWindowRenderer(const std::string& title, int width, int height);
  ~SdlWindowRenderer() override;

  void renderFrame(Scene& scene) override;
  // The drawable size in pixels (larger than the window size on high-density screens).
  [[nodiscard]] int width() const override;
  [[nodiscard]] int height() const override;

 private:
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  // Remade whenever the drawable size changes.
  std::unique_ptr<SoftwareRasterizer> m_raster;
  SDL_Texture* m_frame = nullptr;
  DrawList m_list;
};
