/*
 * Spawns short-lived coin images under this object, each with its own animation clip that carries
 * it out, down and away. The direction comes from a running count kept across calls, so bursts
 * continue one spiral. Each coin ends by its own "landed" event, and nothing here keeps track of
 * it afterwards.
 */
#include "progress/CoinBurstBehavior.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace {
constexpr float kGoldenAngle = 137.5f;
constexpr float kFall = 220;  // how far below its highest point a coin ends
}  // namespace

void CoinBurstBehavior::emit(int count) {
  using P = AnimationClip::Property;
  // Counts 0, 1 and 2 turn by 0, 137.5 and 275 degrees, which map to -70, about -16.5 and about 37
  // degrees from straight up. A caller emitting one coin at a time still gets a spread, because
  // m_emitted is never reset.
  for (int i = 0; i < count; ++i) {
    // Upwards and outwards, within 70 degrees of straight up.
    const float turn = std::fmod(static_cast<float>(m_emitted++) * kGoldenAngle, 360.0f);
    const float degrees = (turn / 360.0f) * 140.0f - 70.0f;
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vec2 out{reach * std::sin(a), reach * std::cos(a)};
    SceneObject& coin = scene().createObject("Coin", &sceneObject());
    RectTransform& r = coin.addComponent<RectTransform>();
    r.sizeDelta = coinSize;
    UIImage& image = coin.addComponent<UIImage>();
    image.texture = coinSprite;
    image.raycastTarget = false;
    Animator& anim = coin.addComponent<Animator>();
    // Unscaled time keeps coins flying while the time scale is 0.
    anim.updateMode = Animator::UpdateMode::UnscaledTime;
    AnimationClip fly("fly", kFlightSeconds);
    fly.key(P::PositionX, 0, 0)
        .key(P::PositionX, kFlightSeconds, out.x * 1.4f)
        .key(P::PositionY, 0, 0)
        .key(P::PositionY, kFlightSeconds * 0.5f, out.y)
        .key(P::PositionY, kFlightSeconds, out.y - kFall)
        .key(P::Alpha, kFlightSeconds * 0.6f, 1)
        .key(P::Alpha, kFlightSeconds, 0)
        .endEvent("landed");
    anim.addState(fly);
    anim.on("landed", [ref = Ref<SceneObject>(coin)] {
      if (ref) ref->destroy();
    });
    anim.play("fly");
  }
}
