/*
 * Turns text into coverage masks through SDL_ttf and keeps them by text and pixel size. A look-up
 * stamps the mask with the current frame number, and advancing the frame drops masks whose stamp
 * is too old. A returned pointer therefore holds only until a later nextFrame() erases its mask.
 */
#include "platform/render/TextBitmapCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/render/Font.h"

const TextBitmapCache::Mask* TextBitmapCache::get(std::string_view text, int pixelSize) {
  m_probe.text.assign(text);
  m_probe.pixelSize = pixelSize;
  if (auto it = m_masks.find(m_probe); it != m_masks.end()) {
    it->second.lastUsed = m_frame;
    return &it->second;
  }
  // White glyphs: the coverage is the alpha of the blended raster.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(Font::get(pixelSize), m_probe.text.c_str(),
                                                 SDL_Color{255, 255, 255, 255});
  if (!rendered) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return nullptr;
  Mask mask;
  mask.width = argb->w;
  mask.height = argb->h;
  mask.lastUsed = m_frame;
  mask.coverage.resize(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height));
  for (int y = 0; y < mask.height; ++y) {
    // SDL may pad rows, so each row start is found by pitch in bytes, while the mask is packed at
    // exactly width bytes a row.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(y) *
                                                            static_cast<size_t>(argb->pitch));
    for (int x = 0; x < mask.width; ++x) {
      mask.coverage[static_cast<size_t>(y) * static_cast<size_t>(mask.width) +
                    static_cast<size_t>(x)] = static_cast<uint8_t>(row[x] >> 24);
    }
  }
  SDL_FreeSurface(argb);
  ++m_rendered;
  // The key is copied in, leaving m_probe reusable. Adding entries never moves existing ones in an
  // unordered_map, so masks handed out earlier stay valid.
  return &m_masks.emplace(m_probe, std::move(mask)).first->second;
}

void TextBitmapCache::nextFrame() {
  ++m_frame;
  // A mask last used in frame 10 survives frame 130 (130 - 10 = 120) and goes in frame 131.
  std::erase_if(m_masks,
                [this](const auto& kv) { return m_frame - kv.second.lastUsed > kKeepFrames; });
}
