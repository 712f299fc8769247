/*
 * Keeps textures in one process-wide table by id, with a second index from file path to id.
 * Loading and creating both end in the same helper, which numbers the texture and takes over its
 * bytes, top row first. Pointers handed out by look-ups stay valid until that id is released.
 */
#include "platform/render/TextureStore.h"

#include <stb_image.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace {
struct Store {
  std::unordered_map<uint32_t, std::unique_ptr<Texture>> byId;
  std::map<std::string, uint32_t> byPath;
  uint32_t nextId = 1;
};

Store& store() {
  static Store s;
  return s;
}

uint32_t add(std::string name, int width, int height, std::vector<uint8_t> rgba) {
  Store& s = store();
  const uint32_t id = s.nextId;
  auto tex = std::make_unique<Texture>(id, std::move(name), width, height, std::move(rgba));
  // Advanced only after construction, so a throwing constructor uses up no id.
  ++s.nextId;
  s.byId.emplace(id, std::move(tex));
  return id;
}
}  // namespace

uint32_t TextureStore::load(const std::string& path) {
  Store& s = store();
  if (auto it = s.byPath.find(path); it != s.byPath.end() && s.byId.count(it->second)) {
    return it->second;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 forces RGBA output whatever the file holds, which the byte count below relies on.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    throw std::runtime_error("cannot read image " + path + ": " + stbi_failure_reason());
  }
  std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  const uint32_t id = add(path, w, h, std::move(rgba));
  s.byPath[path] = id;
  return id;
}

uint32_t TextureStore::create(std::string name, int width, int height,
                              const std::vector<Color>& pixels) {
  // The sign tests matter: -1 x -1 cast to size_t multiplies to 1 and would accept a single pixel.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw std::invalid_argument("texture \"" + name + "\": " + std::to_string(pixels.size()) +
                                " pixels do not make a " + std::to_string(width) + "x" +
                                std::to_string(height) + " image");
  }
  std::vector<uint8_t> rgba(pixels.size() * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color c = pixels[static_cast<size_t>(y * width + x)];
      // Flips bottom-first rows to top-first: in a 2x3 image, pixel (1, 0) goes to byte (2 * 2 +
      // 1) * 4 = 20.
      const size_t o = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                        static_cast<size_t>(x)) *
                       4;
      rgba[o] = Color::toByte(c.r);
      rgba[o + 1] = Color::toByte(c.g);
      rgba[o + 2] = Color::toByte(c.b);
      rgba[o + 3] = Color::toByte(c.a);
    }
  }
  return add(std::move(name), width, height, std::move(rgba));
}

Texture& TextureStore::get(uint32_t id) {
  if (Texture* t = find(id)) return *t;
  throw std::out_of_range("no texture has id " + std::to_string(id));
}

Texture* TextureStore::find(uint32_t id) {
  auto& byId = store().byId;
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second.get();
}

void TextureStore::release(uint32_t id) {
  Store& s = store();
  s.byId.erase(id);
  // Dropping the path too makes a later load read the file again under a new id.
  std::erase_if(s.byPath, [id](const auto& kv) { return kv.second == id; });
}
