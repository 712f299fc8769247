#include "platform/render/Font.h"

#include <SDL2/SDL_ttf.h>
#include <cstdint>

#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace {
std::string g_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
std::map<int, TTF_Font*> g_open;

// Sizes of recent texts: world labels are measured every frame to be centred, and shaping a
// line costs far more than a look-up. Emptied when it grows past kMeasured.
struct MeasureKey {
  int pixelSize;
  std::string text;
  bool operator==(const MeasureKey&) const = default;
};
struct MeasureHash {
  size_t operator()(const MeasureKey& k) const {
    return std::hash<std::string>()(k.text) ^
           static_cast<size_t>(static_cast<uint64_t>(k.pixelSize) * 0x9E3779B97F4A7C15ull);
  }
};
constexpr size_t kMeasured = 4096;
std::unordered_map<MeasureKey, Vec2, MeasureHash> g_measured;
MeasureKey g_probe;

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
  g_probe.pixelSize = static_cast<int>(pixelSize + 0.5f);
  g_probe.text.assign(utf8);
  if (auto it = g_measured.find(g_probe); it != g_measured.end()) return it->second;
  TTF_Font* f = get(g_probe.pixelSize);
  Vec2 size{0, static_cast<float>(TTF_FontHeight(f))};
  if (!utf8.empty()) {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, g_probe.text.c_str(), &w, &h);
    size = {static_cast<float>(w), static_cast<float>(h)};
  }
  if (g_measured.size() >= kMeasured) g_measured.clear();
  g_measured.emplace(g_probe, size);
  return size;
}

void Font::closeAll() {
  for (auto& [size, f] : g_open) TTF_CloseFont(f);
  g_open.clear();
  g_measured.clear();
}
