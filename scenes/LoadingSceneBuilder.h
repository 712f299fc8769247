#pragma once

class Engine;
class Scene;

// The loading scene: a "Loading..." line and LoadingTextBehavior, which loads "MainGame" in
// the background and switches to it.
class LoadingSceneBuilder {
 public:
  static constexpr const char* kSceneName = "Loading";

  static void registerWith(Engine& engine);
  static void build(Scene& scene);
};
