#pragma once
#include "platform/core/FrameTask.h"

class BallSupply;
class BlockField;
class CameraShake;
class Challenges;
class Component;
class GridBuilder;
class Hud;
class LevelCatalogue;
class PlayState;
struct MonitorWiring;

// How a level attempt ends, read top to bottom: the per-frame checks for the two ends, the
// victory sequence (image, shake, level-up banner, victoryGame and the victory screen), the
// defeat with its one continue offer (endGame and the defeat screen), and the continue
// itself. A victory under way outranks every defeat. Owns whether the continue offer has been
// made since the last restart, and playNum: the result screens closed since the scene opened
// (the game scene opens once per run of the app), never saved. Holds the controller's wiring for
// the screens, the sound and the overlay, and its component to run the level-up task and the
// screens' show tasks on.
class LevelOutcome {
 public:
  struct Parts {
    PlayState& state;
    const Challenges& challenges;
    const LevelCatalogue& catalogue;
    const GridBuilder& grid;
    BallSupply& supply;
    BlockField& blocks;
    Hud& hud;
    CameraShake& shake;
  };

  LevelOutcome(Component& owner, const MonitorWiring& wiring, Parts parts);

  // Once per frame of a running level. The defeat check first: with no ball left and no
  // result on screen, the continue offer or the end. Then the victory check: with no
  // breakable block left once the grid is built, the victory, unless the defeat check has
  // just ended the level.
  void checkEnds();

  // The victory image is on screen (or, without one, the sequence it stands for).
  [[nodiscard]] bool victoryShowing() const;
  // The last breakable block is gone: the victory image, whose end of showing comes back to
  // victoryImageShown(); without an image the sequence goes on at once.
  void showVictory();
  // The win sound, the strong shake and the level-up task.
  void victoryImageShown();
  // 3 seconds of game time, then the level-up banner; without one, levelUpShowComplete().
  FrameTask levelUpShowTask();
  // The banner is fully shown: the level-up sound, the image hides, victoryGame().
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
  // A restart: the next defeat may make the offer again.
  void clearOffer() { m_hasShowedAd = false; }
  [[nodiscard]] bool hasShowedAd() const { return m_hasShowedAd; }
  // A result screen has closed: one more finished play; returns the new count.
  int resultScreenClosed() { return ++m_playNum; }
  [[nodiscard]] int playNum() const { return m_playNum; }

 private:
  void advanceReachedLevel();
  // What every end of a level shares: the special-skill overlay and the skill points go.
  void endLevelEffects();

  Component& m_owner;
  const MonitorWiring& m_wiring;
  Parts m_parts;
  bool m_hasShowedAd = false;
  int m_playNum = 0;
  // Stands for the victory image when the scene has none, from the last breakable block's
  // end to the banner.
  bool m_victoryShowing = false;
};
