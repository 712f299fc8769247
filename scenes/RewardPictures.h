#pragma once
#include <array>
#include <cstdint>

#include "platform/math/Color.h"

// The reward screens' pictures, painted in code into TextureStore textures: the six bonus
// icons, the wheel's disc and the pig. Each call makes a new texture and returns its id.
class RewardPictures {
 public:
  static constexpr int kIconCount = 6;
  static constexpr int kSegmentCount = 6;

  // In the controller's listSprite order: Gold, MoreGold, Diamond, TripleBall, ShootBall,
  // MoreShootBall.
  [[nodiscard]] static std::array<uint32_t, kIconCount> icons();
  // Six 60-degree segments in these colours; segment k is centred 60 k degrees clockwise
  // from the top, so turning the disc 60 k degrees anticlockwise brings it to the top.
  [[nodiscard]] static uint32_t wheel(const std::array<Color, kSegmentCount>& colors);
  [[nodiscard]] static uint32_t pig();
};
