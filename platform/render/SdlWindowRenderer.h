#pragma once
#include <memory>
#include <string>

#include "platform/core/Renderer.h"
#include "platform/render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
class SdlPainter;

// A resizable SDL2 window with an accelerated renderer (software when none is
// available), drawing each frame's DrawList through SdlPainter. Events come in
// through SdlEventPump, which the app installs on the engine.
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
  std::unique_ptr<SdlPainter> m_painter;
  DrawList m_list;
};
