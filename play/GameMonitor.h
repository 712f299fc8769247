#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector.h"
#include "record/BonusItem.h"
#include "play/SweepRule.h"

class Animator;
class BallBehavior;
class Camera;
class LevelConfigBehavior;
class LevelImage;
class LevelUpEffect;
class ObstacleBehavior;
class PadBehavior;
class SkillIndicatorBehavior;
class ParticleEffect;
class ScreenBehavior;
class SkillUnlockManager;
class StageConfigBehavior;
class StageSelectScreen;
class TextLabel3D;
class UILabel;
enum class DropableType;
enum class SkillType : int32_t;
enum class SkillUnlockConditionType : int32_t;

// The one controller of the game scene (object "GameMonitor"). It owns the lists of
// live entities, the level being played, the block step timer, the score and the
// challenge multipliers; every frame it places the pad under the pointer, sweeps the
// entity lists through their own steps and checks for victory and defeat.
// Entities find it through GameUtils::getGameMonitorInScene() and call it directly.
// Lists hold weak handles: an entry reads as null once its object is gone.
class GameMonitor : public Component {
 public:
  using BonusItem = ::BonusItem;
  // Where the camera stands at every level start and restart.
  static constexpr Vec3 kCameraPos{0, -1.03f, -7.03f};

  void start() override;
  void update() override;
  void onApplicationFocus(bool focused) override;
  void onApplicationPause(bool paused) override;

  // Pointer hooks of the touch area and on-screen buttons (screen pixels, z 0).
  void touchDown(Vec3 position);
  void touchUp(Vec3 position);
  void mouseOverButton();
  void mouseOutButton();

  // Stage and level navigation.
  [[nodiscard]] StageConfigBehavior* getStageData(const LevelConfigBehavior& level) const;
  [[nodiscard]] StageConfigBehavior& getNextStageData(StageConfigBehavior& s) const;
  [[nodiscard]] StageConfigBehavior& getPrevStageData(StageConfigBehavior& s) const;
  // Builds the current level's grid, one image column per frame; the first column
  // is placed inside the call that starts the task.
  FrameTask initGridTask();

  // Level lifecycle. handleStartLevel is the "StartLevel" (level, keep) handler.
  void handleStartLevel(int level, bool keepChallenge);
  void startLevel(int level);
  void startLevelKeepChallenge(int level);
  void startLevel(LevelConfigBehavior& config);
  void clearLevel();
  void clearChallenge();
  void restartGame();
  void restartGameWithStageSelect();
  void startNextLevel();
  void startNextLevelWithStageSelect();
  // Opens the stage panel on that level, which starts it behind the panel.
  void showSelectLevelForLevel(int level);
  // A defeat: the continue offer once between restarts (never before the first result screen
  // of the run has closed), otherwise endGame().
  void showWatchAdMenu();
  // The continue video was watched to the end: back to Ready with fresh balls.
  void rewardAd();
  // The item reward video was watched to the end: 1 triple-ball or 5 shoot-ball items.
  void rewardItemAd();
  void endGame();
  void surrender();
  void victoryGame();
  // The victory sequence: 3 seconds of game time after the victory is seen, the level-up
  // banner; once it is fully shown, victoryGame().
  void startLevelUpShowTask();
  FrameTask levelUpShowTask();
  void levelUpShowComplete();
  void levelUpHideComplete();

  // Ball supply.
  void createBall(Vec3 pos);
  void shootBall(Vec3 pos);
  void removeBall(BallBehavior& ball);
  FrameTask shootBallTask();
  void tripleAllBalls();
  void shoot3Balls();
  void buttonTripleBallClicked();
  void buttonShootBallClicked();

  // Waves and shakes.
  void specialSkill();
  void pushBackItem();
  // The strong shake of a block's death and the light one of a sliding block; the scene
  // has no camera shaker for them to drive, so they change nothing.
  void shake();
  void moveShake();
  // Keeps the skin a skin item picked (a TextureStore id).
  void setSkin(uint32_t pcSkin) { pcSprite = pcSkin; }
  // Hands an unlock rule check on to the scene's skillUnlockManager.
  void checkUnlockSkill(SkillType skill, SkillUnlockConditionType condition, int value);

  // Drops, block deaths and score.
  // A falling pick-up where a block was hit; the scene has no pick-up templates, so
  // nothing falls.
  void createDropItem(Vec3 pos, DropableType type);
  void removeObstacle(ObstacleBehavior& block);
  void removeUnbreakableObstacle(ObstacleBehavior& block);
  void addScore(int bonus);
  void setScore(int value);
  // A pop-up text line: a fresh notification under notificationContainer, each one 32
  // units below the one before; it goes to the debug log as well.
  void showNotification(const std::string& text);

  // The five sweeps: each walks its list by index, re-reading the count at every
  // step, and waits a frame after the indices its rule names.
  FrameTask ballsUpdate();
  FrameTask obstacesUpdate();
  FrameTask unBreakableObstacesUpdate();

  // Scene wiring.
  Template ballTemplate;
  Ref<Camera> cam;
  // Screens, seen through the screen base (the screens themselves sit above the controller);
  // each may be absent, and the controller then goes on without it.
  Ref<StageSelectScreen> selectStage;      // SelectStagePanelBehavior
  Ref<ScreenBehavior> imageVictory;        // ImageVictoryBehavior
  Ref<ScreenBehavior> endGamePanel;        // EndGamePanelBehavior
  Ref<ScreenBehavior> victoryPanel;        // VictoryPanelBehavior
  Ref<ScreenBehavior> rewardPanel;         // RewardPanelBehavior; the victory screen opens it
  Ref<ScreenBehavior> adMenu;              // WatchAdMenuBehavior
  Ref<Animator> specialSkillAnim;  // states "show" and "hide"
  Ref<LevelUpEffect> levelUpEffect;
  Ref<SkillIndicatorBehavior> skillIndicator;  // reset at the end of a level
  Ref<ParticleEffect> receiveItem, ballhit1, ballhit2, bullethit, specialSkill1, specialSkill2;
  std::vector<Ref<ParticleEffect>> destroyParticles;
  Ref<UILabel> txtScore, txtLevel, txtPower, txtTripleBallsItemNum, txtShootBallsItemNum;
  Ref<TextLabel3D> cloneNum;

  // Play state.
  int score = 0;
  bool isPlaying = true;
  bool hasStarted = false;
  Ref<SceneObject> levelConfigContainer;
  Ref<SkillUnlockManager> skillUnlockManager;
  std::vector<Ref<LevelConfigBehavior>> listLevelConfig;
  std::vector<Ref<StageConfigBehavior>> listStageConfig;
  Ref<LevelConfigBehavior> currentLevelConfig;
  Ref<PadBehavior> pad;
  std::vector<Ref<BallBehavior>> listBall;
  std::vector<Ref<ObstacleBehavior>> listObstacle;
  std::vector<Ref<ObstacleBehavior>> listUnbreakableObstacle;
  float moveObstacleTime = 0;  // game time after which the next block step is due
  int currentPlayingLevel = 0;
  bool willFollowPointer = true;
  Vec3 camPos;
  Vec3 mousePos;
  Vec3 tempPos;
  bool hasShowedAd = false;
  uint32_t pcSprite = 0;  // TextureStore id of the chosen skin

  // Grid construction.
  Ref<SceneObject> gridContainer;
  std::vector<Template> listObstacleTemplate;
  float padding = 0.23f;  // cell pitch, world units
  Ref<SceneObject> startPos;
  Vec3 tempObstaclePos;
  Vec3 originalPos;
  Ref<SceneObject> tempObstacle;
  Color tempColor;
  float xScaleMultiplier = 0;
  float yScaleMultiplier = 0;
  bool willRot = false;
  int levelToCalculateHp = 0;

  // Balls.
  Ref<SceneObject> ballContainer;
  Ref<BallBehavior> tempBall;
  int ballToShoot = 0;
  Vec3 shootBallPos;
  Vec3 specialSkillEffectPos;

  // Notifications.
  Ref<SceneObject> notificationContainer;
  Template notificationTemplate;
  Vec3 notificationPos;
  Ref<SceneObject> notificationTemp;

  // Challenges.
  int BlockHPMultiplier = 1;
  int GiantBlockMultiplier = 1;
  int BlockMoveSpeedMultiplier = 1;
  int bonusGold = 0;

 private:
  void collectConfigs();
  void followPointer();
  void stepBlocks();
  void setBlockSpeed(float speed);
  // A wave from the pad: effects, then every block gets blockSpeed.
  void wave(float blockSpeed);
  void placeBlock(int x, int y);
  void startLevelCommon(LevelConfigBehavior& config, bool clearChallenges);
  void refreshCloneLabel();
  void addOfflineGold();

  void showVictory();
  // What every end of a level shares: the special-skill overlay and the skill points go.
  void endLevelEffects();
  [[nodiscard]] bool victoryShowing() const;
  [[nodiscard]] bool stagePanelShowing() const;

  int m_gridBuilds = 0;  // grid tasks still placing columns
  // The victory is on screen, from the last breakable block's end to the banner (stands
  // for the victory image when the scene has none).
  bool m_victoryShowing = false;
};
