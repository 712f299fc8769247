#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Scene;
class UIImage;

// The screen fader on the object "_GM": a full-screen overlay whose opacity moves by fadeSpeed
// per second of frame time in the current direction, held between 0 and 1. Every scene that
// has one starts fully opaque and fades in.
class Fading : public Component {
 public:
  static constexpr const char* kObjectName = "_GM";

  Ref<UIImage> fadeOutTexture;  // the overlay; its colour's alpha is the opacity
  float fadeSpeed = 1;
  float alpha = 1;
  int fadeDir = -1;  // 1: towards opaque

  // The fader of the scene's "_GM", or null when the scene has none.
  [[nodiscard]] static Fading* find(const Scene& scene);

  void awake() override;
  void update() override;
  // Sets the direction (1 = towards opaque) and returns fadeSpeed, the seconds a caller
  // waits before it changes the scene.
  float BeginFade(int direction);

 private:
  void apply();
};
