#pragma once

class Fading;
class Scene;

// The screen fader object "_GM" of the logo and menu scenes: a canvas above everything with a
// black overlay over the whole screen that lets the pointer through.
class FaderBuilder {
 public:
  static constexpr int kSortingOrder = 1000;
  static constexpr float kFadeSpeed = 1;  // a full fade, and the wait for it, take 1 s

  static Fading& build(Scene& scene);
};
