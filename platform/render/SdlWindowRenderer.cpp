#include "platform/render/SdlWindowRenderer.h"

#include <SDL2/SDL.h>

#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareRasterizer.h"

SdlWindowRenderer::SdlWindowRenderer(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("no display available: ") + SDL_GetError());
  }
  m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (m_window) {
    m_renderer =
        SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!m_renderer) {
    const std::string reason = SDL_GetError();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no display available: " + reason);
  }
}

SdlWindowRenderer::~SdlWindowRenderer() {
  if (m_frame) SDL_DestroyTexture(m_frame);
  SDL_DestroyRenderer(m_renderer);
  SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindowRenderer::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  return w;
}

int SdlWindowRenderer::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  return h;
}

void SdlWindowRenderer::renderFrame(Scene& scene) {
  const int w = width(), h = height();
  if (w <= 0 || h <= 0) return;  // minimised
  Screen::setSize(w, h);
  if (!m_raster || m_raster->width() != w || m_raster->height() != h) {
    if (m_frame) SDL_DestroyTexture(m_frame);
    m_frame =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!m_frame)
      throw std::runtime_error(std::string("cannot make the window's frame: ") + SDL_GetError());
    m_raster = std::make_unique<SoftwareRasterizer>(w, h);
  }
  RenderSystem& rs = scene.system<RenderSystem>();
  rs.collect(m_list);
  m_raster->paint(m_list, rs.backgroundColor());
  SDL_UpdateTexture(m_frame, nullptr, m_raster->pixels(), w * 4);
  SDL_RenderCopy(m_renderer, m_frame, nullptr, nullptr);
  SDL_RenderPresent(m_renderer);
}
