#include "platform/render/OffscreenRenderer.h"

#include <SDL2/SDL.h>
#include <stb_image_write.h>

#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlPainter.h"

OffscreenRenderer::OffscreenRenderer(int width, int height) : m_width(width), m_height(height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("offscreen size must be positive, got " + std::to_string(width) +
                                "x" + std::to_string(height));
  }
  m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
  if (!m_renderer) {
    const std::string reason = SDL_GetError();
    if (m_surface) SDL_FreeSurface(m_surface);
    throw std::runtime_error("cannot create the offscreen surface: " + reason);
  }
  m_painter = std::make_unique<SdlPainter>(m_renderer);
}

OffscreenRenderer::~OffscreenRenderer() {
  m_painter.reset();
  SDL_DestroyRenderer(m_renderer);
  SDL_FreeSurface(m_surface);
}

void OffscreenRenderer::renderFrame(Scene& scene) {
  RenderSystem& rs = scene.system<RenderSystem>();
  rs.collect(m_list);
  m_painter->paint(m_list, rs.backgroundColor(), m_height);
}

void OffscreenRenderer::paint(const DrawList& list, Color background) {
  m_list = list;
  m_painter->paint(m_list, background, m_height);
}

Color OffscreenRenderer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is outside the " + std::to_string(m_width) + "x" +
                            std::to_string(m_height) + " offscreen surface");
  }
  SDL_RenderFlush(m_renderer);
  const auto* row = static_cast<const uint8_t*>(m_surface->pixels) +
                    static_cast<size_t>(m_height - 1 - y) * static_cast<size_t>(m_surface->pitch);
  const uint8_t* p = row + static_cast<size_t>(x) * 4;
  return Color::fromBytes(p[0], p[1], p[2], p[3]);
}

void OffscreenRenderer::saveScreenshot(const std::string& path) const {
  SDL_RenderFlush(m_renderer);
  if (!stbi_write_png(path.c_str(), m_width, m_height, 4, m_surface->pixels, m_surface->pitch)) {
    throw std::runtime_error("cannot write screenshot " + path);
  }
}
