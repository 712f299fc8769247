#pragma once

// A per-scene engine service the frame loop calls at fixed phases (physics,
// pointer routing, animators, visibility). Created on demand through
// Scene::system<T>(), owned by the scene and destroyed after all its objects.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Lower runs first within a phase.
  [[nodiscard]] virtual int order() const { return 0; }
  virtual void input() {}
  virtual void fixedStep(float /*dt*/) {}
  virtual void lateUpdate() {}
  virtual void visibility() {}
};
