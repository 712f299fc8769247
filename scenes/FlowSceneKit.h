#pragma once

class Scene;
class SceneObject;

// What the logo, menu and loading scenes share: a canvas with the game's backdrop over the
// whole screen.
class FlowSceneKit {
 public:
  static constexpr const char* kGameName = "BRICKWAVE";

  // A canvas (sorting order 0) holding a full-screen backdrop; returns the canvas.
  static SceneObject& backdrop(Scene& scene, const char* name);
};
