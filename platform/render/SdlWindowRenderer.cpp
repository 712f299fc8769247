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
  // The frame is ready in memory: the window system's own shared-memory surface shows it
  // best; SDL would otherwise put a GL texture (software GL on a virtual display) between.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_RESIZABLE);
  if (!m_window || !SDL_GetWindowSurface(m_window)) {
    const std::string reason = SDL_GetError();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no display available: " + reason);
  }
}

SdlWindowRenderer::~SdlWindowRenderer() {
  m_raster.reset();
  SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindowRenderer::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(m_window, &w, &h);
  return w;
}

int SdlWindowRenderer::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(m_window, &w, &h);
  return h;
}

void SdlWindowRenderer::renderFrame(Scene& scene) {
  // The window's own surface is remade on a resize; it is asked for every frame.
  SDL_Surface* surface = SDL_GetWindowSurface(m_window);
  if (!surface || surface->w <= 0 || surface->h <= 0) return;  // minimised
  const int w = surface->w, h = surface->h;
  Screen::setSize(w, h);
  if (!m_raster || m_raster->width() != w || m_raster->height() != h) {
    m_raster = std::make_unique<SoftwareRasterizer>(w, h);
  }
  RenderSystem& rs = scene.system<RenderSystem>();
  rs.collect(m_list);
  m_raster->paint(m_list, rs.backgroundColor());
  present(*surface);
}

void SdlWindowRenderer::setTitle(const std::string& title) {
  SDL_SetWindowTitle(m_window, title.c_str());
}
