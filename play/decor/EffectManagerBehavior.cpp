/*
 * Keeps one queue of ready-made effects per kind: init() fills it, and showEffect() takes the
 * front one, plays it and puts it at the back. With copies A, B and C the fourth call takes A
 * again, so showing an effect creates no objects.
 */
#include "play/decor/EffectManagerBehavior.h"

#include <stdexcept>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "play/decor/EffectBehavior.h"

namespace {
constexpr float kDepthPerHeight = 0.1f;
}  // namespace

void EffectManagerBehavior::init(const Template& tpl, Effects pEffectType, int pNumInstance) {
  const int kind = static_cast<int>(pEffectType);
  // Tested before operator[] below creates the queue; a kind set up with 0 copies counts as pooled
  // too.
  if (listEffect.contains(pEffectType))
    throw std::invalid_argument("effect kind " + std::to_string(kind) + " is already pooled");
  std::deque<Ref<EffectBehavior>>& queue = listEffect[pEffectType];
  for (int i = 0; i < pNumInstance; ++i) {
    SceneObject& o = scene().instantiate(tpl, defaultPosition, &sceneObject());
    tempEffectItem = o;
    EffectBehavior* e = o.getComponent<EffectBehavior>();
    if (!e) {
      throw std::invalid_argument("effect template \"" + tpl.name() +
                                  "\" has no EffectBehavior on its root");
    }
    queue.emplace_back(*e);
  }
}

EffectBehavior* EffectManagerBehavior::showEffect(Effects pEffectType, Vec3 pDestination,
                                                  std::string_view pName) {
  auto it = listEffect.find(pEffectType);
  // A copy destroyed with its parent's children leaves a dead entry: drop it.
  if (it != listEffect.end()) {
    while (!it->second.empty() && !it->second.front()) it->second.pop_front();
  }
  if (it == listEffect.end() || it->second.empty()) {
    Log::info("EffectManagerBehavior: no effect of kind {} to show \"{}\"",
              static_cast<int>(pEffectType), pName);
    // A non-null result here doesn't mean pName was played: it is the effect of an earlier call,
    // possibly of another kind.
    return temp.get();
  }
  std::deque<Ref<EffectBehavior>>& queue = it->second;
  temp = queue.front();
  queue.pop_front();
  // Depth comes from height, so y 3 gives z 0.3 and y -2 gives -0.2; pDestination.z is ignored.
  const Vec3 at{pDestination.x, pDestination.y, pDestination.y * kDepthPerHeight};
  temp->transform().setPosition(at);
  temp->playAnim(pName, at);
  if (AudioSource* sound = temp->audioSource.get()) sound->play();
  queue.push_back(temp);
  return temp.get();
}
