#pragma once
#include "platform/core/FrameTask.h"

class BallSupply;
class BlockField;
class GameMonitor;
struct MonitorWiring;
class PlayState;
class Hud;
class LevelCatalogue;

// How a level attempt ends: the victory sequence (image, level-up banner, victoryGame),
// the defeat with its one continue offer, and the continue itself. A victory under way
// outranks every defeat. Holds a back reference to the controller, which owns it, for the
// play flags and the screens.
class LevelOutcome {
 public:
  LevelOutcome(GameMonitor& gm, const MonitorWiring& wiring, PlayState& state,
               const LevelCatalogue& catalogue, BallSupply& supply, BlockField& blocks, Hud& hud);

  // The victory image is on screen (or, without one, the sequence it stands for).
  [[nodiscard]] bool victoryShowing() const;
  // The last breakable block is gone: the victory image, which starts the sequence when
  // shown; without one the sequence starts here.
  void showVictory();
  // 3 seconds of game time, then the level-up banner; without one, levelUpShowComplete().
  FrameTask levelUpShowTask();
  void levelUpShowComplete();
  // Pays the challenges' gold, advances the reached level on a frontier win and shows the
  // victory screen.
  void victoryGame();

  // The continue offer once between restarts, and never before a result screen of this run
  // has closed; otherwise endGame().
  void showWatchAdMenu();
  void endGame();
  // Back to Ready: a fresh clone budget and starting balls, the blocks slide back up.
  void rewardAd();

 private:
  void advanceReachedLevel();
  // What every end of a level shares: the special-skill overlay and the skill points go.
  void endLevelEffects();

  GameMonitor& m_gm;
  const MonitorWiring& m_wiring;
  PlayState& m_state;
  const LevelCatalogue& m_catalogue;
  BallSupply& m_supply;
  BlockField& m_blocks;
  Hud& m_hud;
  // Stands for the victory image when the scene has none, from the last breakable block's
  // end to the banner.
  bool m_victoryShowing = false;
};
