#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UISlider;

// Runs a slider from 0 up to its maximum and back down, one unit per frame, for ever.
class PowerBarBehavior : public Component {
 public:
  Ref<UISlider> powerBar;
  bool isDecreasing = false;

  void update() override;
  // Back to 0.
  void restart();
};
