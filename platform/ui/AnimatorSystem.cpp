#include "platform/ui/AnimatorSystem.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"

void AnimatorSystem::add(Animator& a) {
  m_animators.emplace_back(a);
}

void AnimatorSystem::lateUpdate() {
  std::erase_if(m_animators, [](const Ref<Animator>& a) { return !a; });
  // Snapshot: event handlers create and destroy animated objects; new ones start next frame.
  // The copy reuses last frame's storage.
  m_snapshot.assign(m_animators.begin(), m_animators.end());
  for (const Ref<Animator>& ref : m_snapshot) {
    Animator* a = ref.get();
    if (!a || !a->isActiveAndEnabled() || a->sceneObject().isDestroyedInHierarchy()) continue;
    a->advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                   : Time::deltaTime());
  }
}
