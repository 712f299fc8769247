#pragma once
#include "platform/math/Vector.h"

class BallSupply;
class BlockField;
class Challenges;
class Component;
class DropsAndBullets;
class GridBuilder;
class Hud;
class LevelCatalogue;
class LevelConfigBehavior;
class LevelOutcome;
class PlayState;
struct MonitorWiring;

// How levels start and follow one another: the scene's set-up, the "StartLevel" handler,
// level start with or without the challenges, clearing the field, restarts and the next
// level, directly or through the stage panel. Owns camPos, where level start puts the camera.
// Holds the controller's wiring for the screens, the camera and the pad, and its component to
// subscribe on and to run the grid's task on.
class LevelFlow {
 public:
  struct Parts {
    PlayState& state;
    Challenges& challenges;
    LevelCatalogue& catalogue;
    GridBuilder& grid;
    BallSupply& supply;
    BlockField& blocks;
    DropsAndBullets& drops;
    LevelOutcome& outcome;
    Hud& hud;
  };

  LevelFlow(Component& owner, const MonitorWiring& wiring, Parts parts);

  // Subscribes "StartLevel" on the controller's object, numbers the levels and opens the
  // stage panel on the reached level, which starts it behind the panel; without a panel the
  // level starts at once. Then pays the offline gold.
  void setUp();
  // Starts a level of the catalogue, keeping the challenges when asked; the panel's start
  // button is usable only for a reached level. Unknown levels are logged and ignored.
  void handleStartLevel(int level, bool keepChallenge);
  // The level of that index, with the challenges cleared and the music from its beginning.
  void startLevel(int level);
  // A start with the challenges cleared; level index 2 then plays at double block speed. The
  // music starts again from its beginning when asked (a start that keeps the challenges
  // leaves it running).
  void startLevel(LevelConfigBehavior& config, bool clearChallenges, bool playMusic);
  // Removes every ball, block, pick-up and bullet through their parts' remove operations.
  void clearLevel();

  void restartGame();
  void restartGameWithStageSelect();
  void startNextLevel();
  void startNextLevelWithStageSelect();
  // Opens the stage panel on that level, which starts it behind the panel.
  void showSelectLevelForLevel(int level);

  [[nodiscard]] Vec3 camPos() const { return m_camPos; }

 private:
  // Without a stage panel, or when the level has no stage, the level starts at once.
  void openReachedLevel();
  void placeCamera();
  void applySpeedLevel(LevelConfigBehavior& config);
  void resetPlayState();
  void resetPad();

  Component& m_owner;
  const MonitorWiring& m_wiring;
  Parts m_parts;
  Vec3 m_camPos;
};
