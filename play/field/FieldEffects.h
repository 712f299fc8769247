#pragma once
#include <vector>

#include "platform/core/Ref.h"

class ParticleEffect;
class SoundManager;

// The effects fired on the play field, wired in the scene: particle bursts placed where
// something happens and the sound player. Any of them may be absent; then it is skipped.
struct FieldEffects {
  Ref<ParticleEffect> receiveItem;                   // the pad catching a pick-up
  Ref<ParticleEffect> ballhit1, ballhit2;            // ball and bullet hits on a block
  Ref<ParticleEffect> bullethit;                     // bullet hits on a block
  Ref<ParticleEffect> specialSkill1, specialSkill2;  // the waves at the pad
  // Where a block dies; each block names its entry by its destroyParticleIndex.
  std::vector<Ref<ParticleEffect>> destroyParticles;
  Ref<SoundManager> soundManager;  // absent: the game is silent
};
