#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Rendered lines of text as coverage masks (one byte a pixel, rows from the top), one per
// text and pixel size. The colour is applied when a mask is drawn, so one mask serves every
// colour of the same text. A mask not asked for over kKeepFrames frames is dropped: hit-point
// labels change all the time and their old values are never drawn again.
class TextBitmapCache {
 public:
  struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
    uint64_t lastUsed = 0;
  };
  static constexpr uint64_t kKeepFrames = 120;

  // The mask of the text at the size, rendered on first use; nullptr for text the font
  // cannot render.
  const Mask* get(std::string_view text, int pixelSize);
  // Starts a frame and drops the masks the last kKeepFrames frames did not use.
  void nextFrame();
  [[nodiscard]] size_t size() const { return m_masks.size(); }
  // Masks rendered since the cache was made (a hit costs none).
  [[nodiscard]] uint64_t rendered() const { return m_rendered; }

 private:
  struct Key {
    std::string text;
    int pixelSize;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string>()(k.text) ^
             static_cast<size_t>(static_cast<uint64_t>(k.pixelSize) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<Key, Mask, KeyHash> m_masks;
  Key m_probe;  // reused for look-ups so a hit allocates nothing
  uint64_t m_frame = 0;
  uint64_t m_rendered = 0;
};
