#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

// Coins that fly out of a picture on a screen: each emitted coin is a small image under this
// object that arcs out, falls and fades, then destroys itself. Directions follow a fixed
// spiral rather than the game's random source, so a seeded run plays the same whatever the
// coins do.
class CoinBurstBehavior : public Component {
 public:
  static constexpr float kFlightSeconds = 0.8f;

  uint32_t coinSprite = 0;  // TextureStore id
  Vec2 coinSize{56, 56};
  float reach = 260;  // canvas units a coin travels out

  // One coin per count, all at once.
  void emit(int count);

 private:
  int m_emitted = 0;
};
