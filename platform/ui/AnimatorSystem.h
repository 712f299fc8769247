#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

class Animator;
class Scene;

// Advances the scene's animators once a frame in the lateUpdate phase, after tasks and
// before the UI lays out: active, enabled animators in the order they were created,
// each by scaled or unscaled frame time as its updateMode says.
class AnimatorSystem final : public SceneSystem {
 public:
  static constexpr int kOrder = 50;

  explicit AnimatorSystem(Scene&) {}
  [[nodiscard]] int order() const override { return kOrder; }
  void lateUpdate() override;

  // Animators join in awake(); not for other callers.
  void add(Animator& a);

 private:
  std::vector<Ref<Animator>> m_animators;
  std::vector<Ref<Animator>> m_snapshot;  // lateUpdate's walk, kept to avoid an allocation
};
