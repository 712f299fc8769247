/*
 * Converts the rasterizer's finished RGBA frame into the window surface's own pixel format and row
 * pitch, then asks SDL to show it.
 */
#include <SDL2/SDL.h>

#include "platform/render/SdlWindowRenderer.h"
#include "platform/render/SoftwareRasterizer.h"

void SdlWindowRenderer::present(SDL_Surface& surface) {
  if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
  SDL_ConvertPixels(surface.w, surface.h, SDL_PIXELFORMAT_RGBA32, m_raster->pixels(), surface.w * 4,
                    surface.format->format, surface.pixels, surface.pitch);
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
  SDL_UpdateWindowSurface(m_window);
}
