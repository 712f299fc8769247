#include "scenes/GameSoundBuilder.h"

#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "play/control/GameMonitor.h"
#include "play/decor/SoundManager.h"

namespace {
struct Sound {
  SFX name;
  const char* clip;
  bool loop;
};

// The names nothing in the game plays (SCORE, LASER, ...) get no source.
constexpr std::array<Sound, 8> kSounds{{
    {SFX::BGM, "music", true},
    {SFX::GET_ITEM, "pop", false},
    {SFX::WAVE_BLAST, "wave", false},
    {SFX::WIN_GAME, "win", false},
    {SFX::LEVEL_UP, "levelup", false},
    {SFX::GAMEOVER, "gameover", false},
    {SFX::WHEEL, "tick", false},
    {SFX::PIGGY, "coin", false},
}};
}  // namespace

void GameSoundBuilder::build(Scene& scene, GameMonitor& gm) {
  SceneObject& o = scene.createObject(kObjectName);
  for (const Sound& s : kSounds) {
    AudioSource& source = o.addComponent<AudioSource>();
    source.setClip(AudioClip::load(s.clip));
    source.setLoop(s.loop);
  }
  // Added after its sources: it collects them when it wakes.
  SoundManager& manager = o.addComponent<SoundManager>();
  for (const Sound& s : kSounds) manager.listSFX.push_back(s.name);
  gm.wiring().effects.soundManager = manager;
}
