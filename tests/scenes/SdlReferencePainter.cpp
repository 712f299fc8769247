/*
 * Replays a draw list's commands in order onto an SDL software surface and returns the finished
 * picture as tightly packed pixels. Triangle batches go through SDL_RenderGeometry, while text is
 * rasterized by SDL_ttf and copied as a tinted rectangle. Draw list y grows upwards and SDL's
 * grows downwards, so triangles, text and clip rectangles are all flipped against the frame
 * height. Uploaded textures are shared between the commands of one call through a map keyed by
 * texture id, and are released before the call returns.
 */
#include "tests/scenes/SdlReferencePainter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureStore.h"

namespace {
Uint8 byte(float c) {
  return Color::toByte(c);
}

// SDL's triangle filler samples only the first texel of textures under four texels a side,
// so those go up enlarged, which nearest sampling draws the same.
SDL_Texture* upload(SDL_Renderer* renderer, const Texture& t) {
  // One short side is enough to enlarge both by four, so 2x8 goes up as 8x32. Texture coordinates
  // are fractions of the size and need no change.
  const int k = t.width() < 4 || t.height() < 4 ? 4 : 1;
  const int w = t.width() * k, h = t.height() * k;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Integer division repeats texels: with k = 4, target columns 0 to 3 read source column 0
      // and columns 4 to 7 read column 1.
      std::memcpy(
          &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4],
          &t.rgba()[(static_cast<size_t>(y / k) * static_cast<size_t>(t.width()) +
                     static_cast<size_t>(x / k)) *
                    4],
          4);
    }
  }
  SDL_Texture* out =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(out, SDL_ScaleModeNearest);
  SDL_UpdateTexture(out, nullptr, rgba.data(), w * 4);
  return out;
}

void drawTriangles(SDL_Renderer* renderer, const DrawCommand& c, int height,
                   std::map<uint32_t, SDL_Texture*>& textures) {
  std::vector<SDL_Vertex> vertices;
  for (const DrawVertex& v : c.vertices) {
    vertices.push_back({{v.position.x, static_cast<float>(height) - v.position.y},
                        {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                        {v.uv.x, v.uv.y}});
  }
  SDL_Texture* texture = nullptr;
  // Id 0, or an id the store doesn't find, leaves the texture null, and SDL then fills with the
  // vertex colours alone.
  if (const Texture* source = c.texture ? TextureStore::find(c.texture) : nullptr) {
    // The null entry only claims the slot; added is true just for the first command that uses this
    // id, so later ones reuse the upload.
    auto [it, added] = textures.try_emplace(c.texture, nullptr);
    if (added) it->second = upload(renderer, *source);
    texture = it->second;
  }
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                     0);
}

void drawText(SDL_Renderer* renderer, const DrawCommand& c, int height) {
  if (c.text.empty()) return;
  // Rounds to the nearest whole size and keeps at least 1: 12.5 becomes 13 and 0.2 becomes 1.
  const int size = std::max(1, static_cast<int>(c.pixelSize + 0.5f));
  // The glyphs are rendered white because the colour mod below multiplies them, which leaves
  // exactly the command's colour.
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended(Font::get(size), c.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  // The position is the text's lower left corner, but SDL wants the upper left one. In a frame 960
  // high, text 20 high at y 100 starts at row 840.
  const SDL_Rect dst{static_cast<int>(std::lround(c.position.x)),
                     height - static_cast<int>(std::lround(c.position.y)) - surface->h, surface->w,
                     surface->h};
  SDL_FreeSurface(surface);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, byte(c.color.r), byte(c.color.g), byte(c.color.b));
  SDL_SetTextureAlphaMod(t, byte(c.color.a));
  SDL_RenderCopy(renderer, t, nullptr, &dst);
  SDL_DestroyTexture(t);
}
}  // namespace

std::vector<uint32_t> paintWithSdl(const DrawList& list, Color bg, int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer)
    throw std::runtime_error(std::string("no SDL software renderer: ") + SDL_GetError());
  std::map<uint32_t, SDL_Texture*> textures;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, byte(bg.r), byte(bg.g), byte(bg.b), byte(bg.a));
  SDL_RenderClear(renderer);
  for (const DrawCommand& c : list.commands()) {
    if (c.hasClip) {
      // The clip's upper edge becomes SDL's top row: a clip from y 50 to 100 in a frame 960 high
      // starts at row 860 and is 50 rows tall.
      const SDL_Rect clip{static_cast<int>(std::floor(c.clipMin.x)),
                          height - static_cast<int>(std::ceil(c.clipMax.y)),
                          static_cast<int>(std::ceil(c.clipMax.x - c.clipMin.x)),
                          static_cast<int>(std::ceil(c.clipMax.y - c.clipMin.y))};
      SDL_RenderSetClipRect(renderer, &clip);
    }
    if (c.kind == DrawCommand::Kind::Triangles) {
      drawTriangles(renderer, c, height, textures);
    } else {
      drawText(renderer, c, height);
    }
    // The clip belongs to one command; left set, it would also cut the following commands that
    // have none.
    if (c.hasClip) SDL_RenderSetClipRect(renderer, nullptr);
  }
  // SDL may queue draw calls, so they must be carried out before the surface's memory is read.
  SDL_RenderFlush(renderer);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Rows are copied singly because the surface's pitch may exceed width * 4 bytes, while the
    // result has no padding.
    std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                static_cast<const uint8_t*>(surface->pixels) +
                    static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
                static_cast<size_t>(width) * 4);
  }
  // Textures go before their renderer, since destroying the renderer frees them too, and the
  // surface goes last because the renderer draws into it.
  for (auto& [id, t] : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return pixels;
}
