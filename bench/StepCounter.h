#pragma once
#include "platform/core/SceneSystem.h"

class Scene;

// Counts a scene's fixed steps: a scene system, so the frame loop calls it once per step
// beside the physics. Get it with scene.system<StepCounter>().
class StepCounter final : public SceneSystem {
 public:
  explicit StepCounter(Scene& /*scene*/) {}
  void fixedStep(float /*dt*/) override { ++m_steps; }
  [[nodiscard]] long steps() const { return m_steps; }

 private:
  long m_steps = 0;
};
