#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Color.h"

class DrawList;
class Texture;
struct DrawCommand;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

// Paints a DrawList through an SDL_Renderer: triangles with SDL_RenderGeometry, text
// through SDL2_ttf. The window and the offscreen surface both paint through this, so
// a screenshot shows what the window shows. Uploads TextureStore textures on first
// use with nearest sampling, and keeps
// rendered text for a while so steady labels are not rasterised every frame.
// Does not own the SDL_Renderer; must be destroyed before it.
class SdlPainter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer);
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // Clears to the background and paints; height flips the bottom-left origin. Does
  // not present.
  void paint(const DrawList& list, Color background, int height);

 private:
  struct CachedText {
    SDL_Texture* texture;
    int width;
    int height;
    uint64_t lastUsed;
  };
  SDL_Texture* texture(uint32_t id);
  // A new SDL texture holding the source's pixels; nullptr (logged) on failure.
  SDL_Texture* create(const Texture& source);
  const CachedText* text(const std::string& s, int pixelSize);
  void drawTriangles(const DrawCommand& c, int height);
  void drawText(const DrawCommand& c, int height);
  void evictOldText();

  SDL_Renderer* m_renderer;
  std::unordered_map<uint32_t, SDL_Texture*> m_textures;
  std::map<std::pair<std::string, int>, CachedText> m_texts;
  std::vector<SDL_Vertex> m_scratch;
  uint64_t m_frame = 0;
};
