#pragma once

class GameMonitor;
class Scene;
class SoundManager;

// The scenes' sound: one object SoundManager::kObjectName with an audio source for every
// sound name the scene plays, looping music included, and the click of every button pressed.
// Each clip is content/sounds/<clip>.wav or .ogg when there is one, otherwise the
// synthesiser's sound of that name. The sounds that come in bursts (ball hits, pad bounces,
// shots) start at most every few hundredths of a second.
class GameSoundBuilder {
 public:
  // The game scene's, wired into the controller.
  static void build(Scene& scene, GameMonitor& gm);
  // The menu's: its music from the start, and the buttons.
  static SoundManager& buildForMenu(Scene& scene);
};
