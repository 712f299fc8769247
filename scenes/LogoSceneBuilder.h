#pragma once

class Engine;
class Scene;

// The first scene: the game's name over a row of bricks, the "_GM" fader and LogoScreen,
// which moves on to the menu.
class LogoSceneBuilder {
 public:
  static constexpr const char* kSceneName = "Logo";

  static void registerWith(Engine& engine);
  static void build(Scene& scene);
};
