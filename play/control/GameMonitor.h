#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "play/control/MonitorWiring.h"
#include "play/control/PlayState.h"
#include "play/control/RewardList.h"
#include "play/field/FieldHost.h"
#include "record/BonusItem.h"

class Animator;
class BallBehavior;
class BallSupply;
class BetterShakerBehavior;
class BlockField;
class BulletBehavior;
class DropItemBehavior;
class DropsAndBullets;
class BonusRewards;
class Camera;
class EffectManagerBehavior;
class FieldStep;
class GridBuilder;
class Hud;
class LevelCatalogue;
class LevelConfigBehavior;
class LevelFlow;
class LevelOutcome;
class LevelUpEffect;
class ObstacleBehavior;
class PadBehavior;
class ParticleEffect;
class PlayControlBehavior;
class ScreenBehavior;
class ScrollingParallaxBG;
class SkillIndicatorBehavior;
class SkillUnlockManager;
class SoundManager;
class GridThrowBack;
class StageConfigBehavior;
class StageSelectScreen;
class TextLabel3D;
class UILabel;
enum class ChallengeType;
enum class DropableType;
enum class SkillType : int32_t;
enum class SkillUnlockConditionType : int32_t;

// The one controller of the game scene (object kObjectName). It holds the play state
// the other components read and write: the lists of live entities, the level being
// played, the block step timer, the score and the challenge multipliers. Its operations
// hand on to the parts it owns, which hold the rules: the level catalogue, the grid
// builder, the ball supply, the blocks, the level flow, the level outcome, the per-frame
// step and the labels. Every component reaches it through in(scene); the entities below
// it see it as their FieldHost. Lists hold weak handles: an entry reads as null once its
// object is gone.
class GameMonitor : public FieldHost {
 public:
  using BonusItem = ::BonusItem;
  // Where the camera stands at every level start and restart.
  static constexpr Vec3 kCameraPos{0, -1.03f, -7.03f};

  GameMonitor();
  ~GameMonitor() override;

  // The controller of that scene, found once by its object's name and kept by the scene
  // until it is destroyed; null while the scene has none.
  [[nodiscard]] static GameMonitor* in(Scene& scene);

  // The scene's references and settings, filled by the builders before the first frame.
  [[nodiscard]] MonitorWiring& wiring() { return m_wiring; }
  [[nodiscard]] const MonitorWiring& wiring() const { return m_wiring; }
  [[nodiscard]] Camera* cam() const;
  [[nodiscard]] SoundManager* soundManager() const;
  [[nodiscard]] UILabel* txtPower() const;
  [[nodiscard]] ScreenBehavior* rewardPanel() const;

  // Where the attempt stands; see PlayState.
  [[nodiscard]] bool isPlaying() const override { return m_state.isPlaying(); }
  [[nodiscard]] bool hasStarted() const override { return m_state.hasStarted(); }
  [[nodiscard]] LevelConfigBehavior* currentLevelConfig() const override {
    return m_state.currentLevelConfig();
  }
  [[nodiscard]] int currentPlayingLevel() const override { return m_state.currentPlayingLevel(); }
  [[nodiscard]] bool awaitsRelease() const override;
  [[nodiscard]] PadBehavior* pad() const override;
  [[nodiscard]] const FieldEffects& effects() const override { return m_wiring.effects; }
  // The options screen stops the field while it shows and lets it go on when it hides.
  void freezePlay() { m_state.freeze(); }
  void resumePlay() { m_state.resume(); }
  // For tools and tests that set up a moment of play; the game itself changes the state only
  // through the operations here.
  [[nodiscard]] PlayState& playState() { return m_state; }

  // Subscribes "StartLevel", numbers the stages and levels and opens the stage panel on
  // the reached level (which starts it behind the panel); pays the offline gold. From then
  // on a failed save is shown as a notification.
  void start() override;
  void onDestroy() override;
  // The pad under the pointer, the sweeps, the launch, the defeat and victory checks and the
  // block step, as far as isPlaying and hasStarted allow.
  void update() override;
  void onApplicationFocus(bool focused) override;
  void onApplicationPause(bool paused) override;

  // Pointer hooks of the touch area and on-screen buttons (screen pixels, z 0). touchUp
  // releases the balls of a level in Ready.
  void touchDown(Vec3 position) override;
  void touchUp(Vec3 position) override;
  // A hovered on-screen button stops the pad following the pointer.
  void mouseOverButton() override;
  void mouseOutButton() override;

  // Stage and level navigation; at either end the stage itself.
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
  // A challenge item taken or dropped: its multiplier times or divided by value (truncated
  // from the challenge's value), bonus added to or taken from bonusGold.
  void applyChallenge(ChallengeType type, int value, int bonus, bool taken);
  void restartGame();
  void restartGameWithStageSelect();
  void startNextLevel();
  void startNextLevelWithStageSelect();
  // Opens the stage panel on that level, which starts it behind the panel.
  void showSelectLevelForLevel(int level);
  // A defeat: the continue offer once between restarts (never before the first result screen
  // of the run has closed), otherwise endGame().
  void showWatchAdMenu() override;
  // The continue video was watched to the end: back to Ready with fresh balls.
  void rewardAd();
  // The item reward video was watched to the end: 1 triple-ball or 5 shoot-ball items.
  void rewardItemAd();
  void endGame() override;
  void surrender();
  void victoryGame();
  // The victory sequence: 3 seconds of game time after the victory is seen, the level-up
  // banner; once it is fully shown, victoryGame().
  void startLevelUpShowTask();
  FrameTask levelUpShowTask();
  void levelUpShowComplete() override;
  void levelUpHideComplete() override;

  // Ball supply, under FieldGeometry::kMaxBalls balls.
  void createBall(Vec3 pos);
  void shootBall(Vec3 pos) override;
  void removeBall(BallBehavior& ball) override;
  FrameTask shootBallTask();
  void tripleAllBalls() override;
  void shoot3Balls() override;
  void buttonTripleBallClicked();
  void buttonShootBallClicked();

  // Waves and shakes: the full energy bar's wave (-8) and the push-back pick-up's (-3).
  void specialSkill() override;
  void pushBackItem() override;
  // Slow motion at a tenth with the overlay on real time; the scene decides when.
  void startSpecialSkill();
  void endSpecialSkill();
  void restartTime();
  // The strong shake of a block's death and the light one of a sliding block.
  void shake();
  void moveShake() override;
  // On-screen buttons: the upgrade menu and the options screen (which pauses play while it
  // shows), and the sibling app's store page (crossLink, https: only).
  void showUpgradeMenu();
  void showOptionMenu();
  void showCross();
  // Keeps the skin a skin item picked (a TextureStore id).
  void setSkin(uint32_t pcSkin) { pcSprite = pcSkin; }
  // Hands an unlock rule check on to the scene's skillUnlockManager.
  void checkUnlockSkill(SkillType skill, SkillUnlockConditionType condition, int value);

  // Drops, bullets, block deaths and score.
  // A falling pick-up where a block was hit, at z -0.2 whatever pos.z is.
  void createDropItem(Vec3 pos, DropableType type) override;
  void removeDropable(DropItemBehavior& d) override;
  // A gun's bullet, with that gun's item-chance level; the second keeps the template's own.
  void createBullet(Vec3 pos, bool isRight) override;
  void createBullet(Vec3 pos);
  void removeBullet(BulletBehavior& b) override;
  void removeObstacle(ObstacleBehavior& block) override;
  void removeUnbreakableObstacle(ObstacleBehavior& block);
  void addScore(int bonus) override;
  void setScore(int value);
  void blockHit() override;
  // A pop-up text line: a fresh notification under notificationContainer, each one 32
  // units below the one before; it goes to the debug log as well.
  void showNotification(const std::string& text);

  // Bonus rewards. showBonusItem pays one, shows its pop-up under bonusItemContainer with its
  // icon from listSprite and publishes "RefreshVictoryScreen"; rewardListBonus pays the list's
  // entries in order, 0.4 game seconds apart, on this controller, and empties the
  // list after the wait that follows the last.
  void showBonusItem(BonusItem type, int amount);
  void rewardListBonus(SharedRewardList listReward);
  FrameTask rewardListBonusTask(SharedRewardList listReward);

  // The three sweeps: each walks its list by index, re-reading the count at every
  // step, and waits a frame after the indices its rule names.
  FrameTask ballsUpdate();
  FrameTask obstacesUpdate();
  FrameTask unBreakableObstacesUpdate();
  FrameTask dropableUpdate();
  FrameTask bulletUpdate();

  // Play state.
  int score = 0;
  std::vector<Ref<LevelConfigBehavior>> listLevelConfig;
  std::vector<Ref<StageConfigBehavior>> listStageConfig;
  std::vector<Ref<BallBehavior>> listBall;
  std::vector<Ref<ObstacleBehavior>> listObstacle;
  std::vector<Ref<ObstacleBehavior>> listUnbreakableObstacle;
  float moveObstacleTime = 0;  // game time after which the next block step is due
  bool willFollowPointer = true;
  Vec3 camPos;  // where level start puts the camera
  bool hasShowedAd = false;
  uint32_t pcSprite = 0;  // TextureStore id of the chosen skin

  // Balls.
  int ballToShoot = 0;  // balls queued for launch

  // Pick-ups and bullets.
  Ref<DropItemBehavior> tempDropable;  // the pick-up created last
  std::vector<Ref<DropItemBehavior>> listDropItem;
  Ref<BulletBehavior> tempBullet;  // the bullet created last
  std::vector<Ref<BulletBehavior>> listBullet;

  // The special skill and the camera. Scene listeners of onSpecialSkill run when the energy
  // bar's wave fires, before the blocks take its speed.
  Vec3 specialSkillEffectPos;
  int specialSkillCount = 0;  // special skills fired since the scene opened
  // Bonus rewards: the pop-up template and its container, and the six icons (TextureStore
  // ids) in the order Gold, MoreGold, Diamond, TripleBall, ShootBall, MoreShootBall.
  Vec3 bonusItemPos;
  Ref<SceneObject> bonusItemTemp;
  uint32_t sprite = 0;              // the icon chosen last
  SharedRewardList tempListReward;  // the list being paid out

  // Challenges: 1, 1, 1 and 0 when none is taken.
  int BlockHPMultiplier = 1;
  int GiantBlockMultiplier = 1;
  int BlockMoveSpeedMultiplier = 1;
  int bonusGold = 0;  // gold added on victory

 private:
  MonitorWiring m_wiring;
  PlayState m_state;
  // Built in this order; each is given the ones before it that it uses.
  std::unique_ptr<LevelCatalogue> m_catalogue;
  std::unique_ptr<Hud> m_hud;
  std::unique_ptr<GridBuilder> m_grid;
  std::unique_ptr<BallSupply> m_supply;
  std::unique_ptr<BlockField> m_blocks;
  std::unique_ptr<LevelOutcome> m_outcome;
  std::unique_ptr<FieldStep> m_step;
  std::unique_ptr<LevelFlow> m_flow;
  std::unique_ptr<DropsAndBullets> m_drops;
  std::unique_ptr<GridThrowBack> m_wave;
  std::unique_ptr<BonusRewards> m_bonus;
};
