/*
 * Turns a frame's draw commands into SDL render calls in list order, so later commands land on
 * top. Both kinds of command draw from caches filled on a miss: uploaded textures by id, and
 * rendered text by string and pixel size. The frame counter goes up before any drawing and stamps
 * the text entries, which lets the clean-up at the end of the frame tell stale ones apart.
 */
#include "platform/render/SdlPainter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureStore.h"

namespace {
// Text not drawn for this many frames is dropped (hit-point labels change constantly).
constexpr uint64_t kTextKeepFrames = 120;

// SDL 2.26's software triangle filler samples only the first texel of textures two
// texels wide or high; tiny textures are uploaded enlarged, which nearest sampling
// draws identically.
constexpr int kMinUploadSide = 4;

Uint8 byte(float c) {
  return Color::toByte(c);
}

// Both sides grow by the same factor, so uvs in 0..1 still hit the same texels: 1x1 is uploaded as
// 4x4, and 2x64 as 8x256.
int uploadScale(const Texture& t) {
  return t.width() < kMinUploadSide || t.height() < kMinUploadSide ? kMinUploadSide : 1;
}

// Repeats each texel as a k by k block: with k = 4, output columns 0 to 3 read source column 0 and
// columns 4 to 7 read column 1.
std::vector<uint8_t> enlarged(const Texture& t, int k) {
  const int w = t.width() * k, h = t.height() * k;
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t from = (static_cast<size_t>(y / k) * t.width() + x / k) * 4;
      const size_t to = (static_cast<size_t>(y) * w + x) * 4;
      std::copy_n(t.rgba().begin() + static_cast<std::ptrdiff_t>(from), 4,
                  out.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return out;
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : m_renderer(renderer) {}

// SDL_DestroyRenderer frees the renderer's textures too, so these calls have to come before it.
SdlPainter::~SdlPainter() {
  for (auto& [id, t] : m_textures) SDL_DestroyTexture(t);
  for (auto& [key, t] : m_texts) SDL_DestroyTexture(t.texture);
}

void SdlPainter::paint(const DrawList& list, Color bg, int height) {
  ++m_frame;
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(m_renderer, byte(bg.r), byte(bg.g), byte(bg.b), byte(bg.a));
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_RenderClear(m_renderer);
  for (const DrawCommand& c : list.commands()) {
    if (c.hasClip) {
      // SDL wants the top-left corner, so the upper edge clipMax.y gives y: at height 600, a clip
      // from 400 to 500 becomes y = 100, h = 100.
      const SDL_Rect clip{static_cast<int>(std::floor(c.clipMin.x)),
                          height - static_cast<int>(std::ceil(c.clipMax.y)),
                          static_cast<int>(std::ceil(c.clipMax.x - c.clipMin.x)),
                          static_cast<int>(std::ceil(c.clipMax.y - c.clipMin.y))};
      SDL_RenderSetClipRect(m_renderer, &clip);
    }
    if (c.kind == DrawCommand::Kind::Triangles) {
      drawTriangles(c, height);
    } else {
      drawText(c, height);
    }
    // Without this reset the clip would also cut the next command that has none.
    if (c.hasClip) SDL_RenderSetClipRect(m_renderer, nullptr);
  }
  evictOldText();
}

// The store is asked even when a copy is cached, which is how a release is noticed. A cached copy
// is returned as first uploaded; its pixels are not refreshed.
SDL_Texture* SdlPainter::texture(uint32_t id) {
  const Texture* source = TextureStore::find(id);
  auto it = m_textures.find(id);
  if (!source) {
    // Released since (ids are never reused): drop our copy and draw untextured.
    if (it != m_textures.end()) {
      SDL_DestroyTexture(it->second);
      m_textures.erase(it);
    }
    return nullptr;
  }
  if (it != m_textures.end()) return it->second;
  SDL_Texture* t = create(*source);
  // A failed upload is not cached, so the next use tries, and logs, again.
  if (t) m_textures.emplace(id, t);
  return t;
}

SDL_Texture* SdlPainter::create(const Texture& source) {
  const int k = uploadScale(source);
  SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     source.width() * k, source.height() * k);
  if (!t) {
    Log::info("cannot upload texture {}: {}", source.name(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  if (k == 1) {
    SDL_UpdateTexture(t, nullptr, source.rgba().data(), source.width() * 4);
  } else {
    const std::vector<uint8_t> big = enlarged(source, k);
    SDL_UpdateTexture(t, nullptr, big.data(), source.width() * k * 4);
  }
  return t;
}

void SdlPainter::drawTriangles(const DrawCommand& c, int height) {
  // The buffer is a member so its memory is reused between commands. No index list is passed
  // below, so each three vertices in a row form one triangle.
  m_scratch.resize(c.vertices.size());
  const float h = static_cast<float>(height);
  for (size_t i = 0; i < c.vertices.size(); ++i) {
    const DrawVertex& v = c.vertices[i];
    m_scratch[i] = {{v.position.x, h - v.position.y},
                    {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                    {v.uv.x, v.uv.y}};
  }
  // Id 0 means untextured: the vertex colours alone fill the triangles.
  SDL_Texture* tex = c.texture ? texture(c.texture) : nullptr;
  SDL_RenderGeometry(m_renderer, tex, m_scratch.data(), static_cast<int>(m_scratch.size()), nullptr,
                     0);
}

// The pointer stays valid while other texts are added, since map nodes do not move, but only until
// evictOldText() drops the entry. Returns nullptr, caching nothing, when rendering or upload
// fails.
const SdlPainter::CachedText* SdlPainter::text(const std::string& s, int pixelSize) {
  auto key = std::make_pair(s, pixelSize);
  if (auto it = m_texts.find(key); it != m_texts.end()) {
    it->second.lastUsed = m_frame;
    return &it->second;
  }
  // White glyphs, tinted per command: one raster serves every colour of the text.
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended(Font::get(pixelSize), s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, surface);
  // The size has to be read before the surface is freed.
  const int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return &m_texts.emplace(std::move(key), CachedText{t, w, h, m_frame}).first->second;
}

void SdlPainter::drawText(const DrawCommand& c, int height) {
  if (c.text.empty()) return;
  // Rounds to the nearest whole size, at least 1: 17.5 gives 18, and 0.3 gives 0, which is raised
  // to 1.
  const int size = static_cast<int>(c.pixelSize + 0.5f);
  const CachedText* t = text(c.text, size < 1 ? 1 : size);
  if (!t) return;
  // The tint stays on the shared texture, so it is set before every copy; two labels with the same
  // text may differ in colour.
  SDL_SetTextureColorMod(t->texture, byte(c.color.r), byte(c.color.g), byte(c.color.b));
  SDL_SetTextureAlphaMod(t->texture, byte(c.color.a));
  // Whole pixels keep glyphs crisp on renderers that filter when copying.
  const SDL_Rect dst{static_cast<int>(std::lround(c.position.x)),
                     height - static_cast<int>(std::lround(c.position.y)) - t->height, t->width,
                     t->height};
  // The position is the text's bottom-left corner: at height 600 with y = 100, a text 20 pixels
  // high covers rows 480 to 499.
  SDL_RenderCopy(m_renderer, t->texture, nullptr, &dst);
}

void SdlPainter::evictOldText() {
  std::erase_if(m_texts, [this](auto& kv) {
    // Text last drawn in frame 10 survives frame 130 and is dropped in frame 131.
    if (m_frame - kv.second.lastUsed <= kTextKeepFrames) return false;
    SDL_DestroyTexture(kv.second.texture);
    return true;
  });
}
