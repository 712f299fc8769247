#include "platform/render/Font.h"

#include <SDL2/SDL_ttf.h>

#include <map>
#include <stdexcept>

#include "platform/core/Engine.h"

namespace {
std::string g_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
std::map<int, TTF_Font*> g_open;

void ensureInit() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
  }
}
}  // namespace

void Font::setPath(std::string p) {
  closeAll();
  g_path = std::move(p);
}

const std::string& Font::path() {
  return g_path;
}

TTF_Font* Font::get(int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  auto it = g_open.find(pixelSize);
  if (it != g_open.end()) return it->second;
  ensureInit();
  // Open sizes hold SDL_ttf memory that outlives the cache, so the engine closes them.
  if (g_open.empty() && Engine::exists()) Engine::current().atShutdown(&Font::closeAll);
  TTF_Font* f = TTF_OpenFont(g_path.c_str(), pixelSize);
  if (!f) throw std::runtime_error("cannot open font " + g_path + ": " + TTF_GetError());
  g_open[pixelSize] = f;
  return f;
}

Vec2 Font::measure(std::string_view utf8, float pixelSize) {
  TTF_Font* f = get(static_cast<int>(pixelSize + 0.5f));
  if (utf8.empty()) return {0, static_cast<float>(TTF_FontHeight(f))};
  int w = 0, h = 0;
  const std::string s(utf8);
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Font::closeAll() {
  for (auto& [size, f] : g_open) TTF_CloseFont(f);
  g_open.clear();
}
