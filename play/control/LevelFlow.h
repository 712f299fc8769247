#pragma once

class BallSupply;
class GameMonitor;
struct MonitorWiring;
class PlayState;
class Hud;
class LevelCatalogue;
class LevelConfigBehavior;
enum class ChallengeType;

// How levels start and follow one another: the scene's set-up, the "StartLevel" handler,
// level start with or without the challenges, clearing the field, restarts and the next
// level, directly or through the stage panel. Holds a back reference to the controller,
// which owns it, for the play state, the screens and the remove operations.
class LevelFlow {
 public:
  LevelFlow(GameMonitor& gm, const MonitorWiring& wiring, PlayState& state,
            LevelCatalogue& catalogue, BallSupply& supply, Hud& hud);

  // Numbers the levels and opens the stage panel on the reached level, which starts it
  // behind the panel; without a panel the level starts at once.
  void setUp();
  // Starts a level of the catalogue, keeping the challenges when asked; the panel's start
  // button is usable only for a reached level. Unknown levels are logged and ignored.
  void handleStartLevel(int level, bool keepChallenge);
  // A start with the challenges cleared; level index 2 then plays at double block speed. The
  // music starts again from its beginning when asked (a start that keeps the challenges
  // leaves it running).
  void startLevel(LevelConfigBehavior& config, bool clearChallenges, bool playMusic);
  // Removes every ball, block, pick-up and bullet through the controller's remove operations.
  void clearLevel();
  void clearChallenge();
  // Taking multiplies the challenge's multiplier by value and adds bonus to bonusGold;
  // dropping undoes both.
  void applyChallenge(ChallengeType type, int value, int bonus, bool taken);

  void restartGame();
  void restartGameWithStageSelect();
  void startNextLevel();
  void startNextLevelWithStageSelect();
  // Opens the stage panel on that level, which starts it behind the panel.
  void showSelectLevelForLevel(int level);

 private:
  // Without a stage panel, or when the level has no stage, the level starts at once.
  void openReachedLevel();
  void placeCamera();
  void applySpeedLevel(LevelConfigBehavior& config);
  void resetPlayState();
  void resetPad();
  [[nodiscard]] int* multiplierOf(ChallengeType type);

  GameMonitor& m_gm;
  const MonitorWiring& m_wiring;
  PlayState& m_state;
  LevelCatalogue& m_catalogue;
  BallSupply& m_supply;
  Hud& m_hud;
};
