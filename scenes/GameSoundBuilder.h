#pragma once

class GameMonitor;
class Scene;

// The game scene's sound: one object "SoundManager" with an audio source for every sound name
// the game plays and the looping background music, wired into the controller. Each clip is
// content/sounds/<clip>.wav or .ogg when there is one, otherwise the synthesiser's sound of
// that name.
class GameSoundBuilder {
 public:
  static constexpr const char* kObjectName = "SoundManager";

  static void build(Scene& scene, GameMonitor& gm);
};
