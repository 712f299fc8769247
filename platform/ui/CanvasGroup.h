#pragma once
#include "platform/core/Component.h"

// Applies to its object and the whole subtree below it: alpha multiplies every drawn
// colour, interactable=false makes every button, slider and toggle below inert (they
// still catch the pointer), blocksRaycasts=false lets the pointer pass through them.
// Groups nest by multiplying alpha and and-ing the flags.
// Takes a RectTransform on its object in awake(), like the graphics.
class CanvasGroup final : public Component {
 public:
  CanvasGroup();
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  void awake() override;

  // The combined group state of an object and its ancestors.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  [[nodiscard]] static Effect effectOn(const SceneObject& object);
};
