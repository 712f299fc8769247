#include "scenes/GameSoundBuilder.h"

#include <span>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"
#include "play/control/GameMonitor.h"
#include "play/decor/SoundManager.h"

namespace {
struct Sound {
  SFX name;
  const char* clip;
  bool loop;
  double minInterval;  // seconds between two starts; 0 for any number
};

// The names nothing in the game plays (SCORE, EXPLOSION, ...) get no source.
constexpr Sound kGameSounds[] = {
    {SFX::BGM, "music", true, 0},
    {SFX::RESULT_MUSIC, "calm", true, 0},
    {SFX::GET_ITEM, "pop", false, 0},
    // A full field hits many times a frame: a steady patter, not a roar.
    {SFX::BALL_HIT_BLOCK, "hit", false, 0.05},
    {SFX::PAD_BOUNCE, "bounce", false, 0.06},
    {SFX::LASER, "laser", false, 0.08},
    {SFX::HIT_LASER, "spark", false, 0.05},
    {SFX::WAVE_BLAST, "wave", false, 0},
    {SFX::WIN_GAME, "win", false, 0},
    {SFX::LEVEL_UP, "levelup", false, 0},
    {SFX::GAMEOVER, "gameover", false, 0},
    {SFX::WHEEL, "tick", false, 0},
    {SFX::PIGGY, "coin", false, 0},
    {SFX::BUTTON, "blip", false, 0},
    {SFX::PURCHASE, "purchase", false, 0},
};

constexpr Sound kMenuSounds[] = {
    {SFX::MENU_MUSIC, "theme", true, 0},
    {SFX::BUTTON, "blip", false, 0},
};

SoundManager& buildSounds(Scene& scene, std::span<const Sound> sounds) {
  SceneObject& o = scene.createObject(SoundManager::kObjectName);
  for (const Sound& s : sounds) {
    AudioSource& source = o.addComponent<AudioSource>();
    source.setClip(AudioClip::load(s.clip));
    source.setLoop(s.loop);
  }
  // Added after its sources: it collects them when it wakes.
  SoundManager& manager = o.addComponent<SoundManager>();
  for (const Sound& s : sounds) {
    manager.listSFX.push_back(s.name);
    manager.setMinInterval(s.name, s.minInterval);
  }
  scene.system<UiSystem>().onPress = [ref = Ref<SoundManager>(manager)] {
    if (ref) ref->playSound(SFX::BUTTON);
  };
  return manager;
}
}  // namespace

void GameSoundBuilder::build(Scene& scene, GameMonitor& gm) {
  gm.wiring().effects.soundManager = buildSounds(scene, kGameSounds);
}

SoundManager& GameSoundBuilder::buildForMenu(Scene& scene) {
  SoundManager& manager = buildSounds(scene, kMenuSounds);
  manager.playOnStart = SFX::MENU_MUSIC;
  return manager;
}
