#pragma once

// The size of the output in pixels (window, offscreen surface or the null
// back end's nominal 9:16 portrait screen).
class Screen {
 public:
  [[nodiscard]] static int width() { return s_width; }
  [[nodiscard]] static int height() { return s_height; }
  [[nodiscard]] static float aspect() {
    return static_cast<float>(s_width) / static_cast<float>(s_height);
  }
  static void setSize(int w, int h) {
    s_width = w > 0 ? w : 1;
    s_height = h > 0 ? h : 1;
  }

 private:
  static inline int s_width = 540;
  static inline int s_height = 960;
};
