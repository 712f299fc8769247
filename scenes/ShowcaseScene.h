#pragma once

class Engine;

// The engine showcase: bouncing bodies in a tilted 3D box, world and UI labels, a
// button that fires a particle burst and an animated panel, so every back end can be
// seen working. Registered as the scene "Showcase".
class ShowcaseScene {
 public:
  static constexpr const char* kName = "Showcase";
  static void registerWith(Engine& engine);
};
