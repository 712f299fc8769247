#pragma once
#include <deque>
#include <map>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "play/decor/Effects.h"

class EffectBehavior;
class SceneObject;
class Template;

// A pool of animation effects per kind. Each kind's copies form a ring: the one shown
// longest ago is reused first, even if it is still playing. The copies are children of
// this object and live as long as it does.
class EffectManagerBehavior : public Component {
 public:
  // Fills the queue of pEffectType with pNumInstance copies of tpl waiting at
  // defaultPosition. Throws std::invalid_argument when the kind already has a queue or the
  // template carries no EffectBehavior.
  void init(const Template& tpl, Effects pEffectType, int pNumInstance);
  // Plays pName on the next effect of the kind at pDestination, drawn by height (lower in
  // front), with its sound if it has one, and returns it. A kind with no effect to take
  // writes a debug log line and returns the effect used last (none before the first).
  EffectBehavior* showEffect(Effects pEffectType, Vec3 pDestination, std::string_view pName);

  std::map<Effects, std::deque<Ref<EffectBehavior>>> listEffect;
  Vec3 defaultPosition{-100, -100, 0};  // where waiting copies stand
  Ref<SceneObject> tempEffectItem;
  Ref<EffectBehavior> temp;  // the effect used last
};
