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

  // A request for the display's resolution, as a phone's display takes one. The desktop back
  // ends keep the size the window or the offscreen surface was opened with (a player's window
  // is not shrunk or made full screen under them) and only record the request.
  struct Resolution {
    int width;
    int height;
    bool fullScreen;
  };
  static void setResolution(int w, int h, bool fullScreen) { s_requested = {w, h, fullScreen}; }
  [[nodiscard]] static Resolution requestedResolution() { return s_requested; }

 private:
  static inline int s_width = 540;
  static inline int s_height = 960;
  static inline Resolution s_requested{0, 0, false};
};
