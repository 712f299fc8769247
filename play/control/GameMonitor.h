#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "play/control/Challenges.h"
#include "play/control/MonitorWiring.h"
#include "play/control/PlayState.h"
#include "play/control/RewardList.h"
#include "play/field/FieldHost.h"
#include "record/BonusItem.h"

class BallBehavior;
class BallSupply;
class BlockField;
class BonusRewards;
class BulletBehavior;
class CameraShake;
class DropItemBehavior;
class DropsAndBullets;
class FieldStep;
class GridBuilder;
class GridThrowBack;
class Hud;
class LevelCatalogue;
class LevelConfigBehavior;
class LevelFlow;
class LevelOutcome;
class ObstacleBehavior;
class SlowMotion;
class StageConfigBehavior;
enum class ChallengeType;
enum class DropableType;
enum class SkillType : int32_t;
enum class SkillUnlockConditionType : int32_t;

// The one controller of the game scene (object kObjectName), a facade over the parts that own
// the play state and hold the rules (each part's header says what it owns): the attempt's
// PlayState, the Challenges, the LevelCatalogue, the Hud and score, the BlockField, the
// GridBuilder, the BallSupply, DropsAndBullets, the SlowMotion, the GridThrowBack waves, the
// LevelOutcome, the per-frame FieldStep, the LevelFlow and the BonusRewards; the camera shakes
// are decoration's CameraShake. Its operations and accessors keep the game's names; nothing
// else changes a part's state. Every component reaches it through in(scene); the entities
// below it see it as their FieldHost. Lists hold weak handles: an entry reads as null once
// its object is gone.
class GameMonitor : public FieldHost {
 public:
  using BonusItem = ::BonusItem;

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
  [[nodiscard]] PadBehavior* pad() const override;
  [[nodiscard]] const FieldEffects& effects() const override { return m_wiring.effects; }

  // Subscribes "StartLevel", numbers the stages and levels and opens the stage panel on
  // the reached level (which starts it behind the panel); pays the offline gold. From then
  // on a failed save is shown as a notification.
  void start() override;
  void onDestroy() override;
  // The pad under the pointer, the sweeps, the launch, the checks for the level's end and
  // the block step, as far as isPlaying and hasStarted allow.
  void update() override;
  void onApplicationFocus(bool focused) override;
  void onApplicationPause(bool paused) override;

  // Where the attempt stands; see PlayState.
  [[nodiscard]] bool isPlaying() const override { return m_state.isPlaying(); }
  [[nodiscard]] bool hasStarted() const override { return m_state.hasStarted(); }
  [[nodiscard]] LevelConfigBehavior* currentLevelConfig() const override {
    return m_state.currentLevelConfig();
  }
  [[nodiscard]] int currentPlayingLevel() const override { return m_state.currentPlayingLevel(); }
  [[nodiscard]] bool awaitsRelease() const override;
  // The options screen stops the field while it shows and lets it go on when it hides.
  void freezePlay() { m_state.freeze(); }
  void resumePlay() { m_state.resume(); }
  // For tools and tests that set up a moment of play; the game itself changes the state only
  // through the operations here.
  [[nodiscard]] PlayState& playState() { return m_state; }

  // Pointer hooks of the touch area and on-screen buttons (screen pixels, z 0). touchUp
  // releases the balls of a level in Ready.
  void touchDown(Vec3 position) override;
  void touchUp(Vec3 position) override;
  // A hovered on-screen button stops the pad following the pointer.
  void mouseOverButton() override;
  void mouseOutButton() override;
  [[nodiscard]] bool willFollowPointer() const;

  // Stages and levels, index = number from 0; navigation, at either end the stage itself.
  [[nodiscard]] const std::vector<Ref<LevelConfigBehavior>>& listLevelConfig() const;
  [[nodiscard]] const std::vector<Ref<StageConfigBehavior>>& listStageConfig() const;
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
  [[nodiscard]] int BlockHPMultiplier() const { return m_challenges.BlockHPMultiplier(); }
  [[nodiscard]] int GiantBlockMultiplier() const { return m_challenges.GiantBlockMultiplier(); }
  [[nodiscard]] int BlockMoveSpeedMultiplier() const {
    return m_challenges.BlockMoveSpeedMultiplier();
  }
  [[nodiscard]] int bonusGold() const { return m_challenges.bonusGold(); }
  [[nodiscard]] Vec3 camPos() const;
  void restartGame();
  void restartGameWithStageSelect();
  void startNextLevel();
  void startNextLevelWithStageSelect();
  // Opens the stage panel on that level, which starts it behind the panel.
  void showSelectLevelForLevel(int level);

  // The level's end; see LevelOutcome. showWatchAdMenu: a defeat, with the continue offer
  // once between restarts (never before the first result screen of the run has closed).
  void showWatchAdMenu() override;
  [[nodiscard]] bool hasShowedAd() const;
  // A result screen has closed (it sends "userReplay" with the new count); playNum counts them
  // since the scene opened, that is in this run of the app.
  int resultScreenClosed();
  [[nodiscard]] int playNum() const;
  // The continue video was watched to the end: back to Ready with fresh balls.
  void rewardAd();
  // The item reward video was watched to the end: 1 triple-ball or 5 shoot-ball items.
  void rewardItemAd();
  void endGame() override;
  void surrender();
  void victoryGame();
  // The victory image's end of showing: the win sound, a shake and the level-up task.
  void victoryImageShown();
  // The victory sequence: 3 seconds of game time after the victory is seen, the level-up
  // banner; once it is fully shown, victoryGame().
  void startLevelUpShowTask();
  FrameTask levelUpShowTask();
  void levelUpShowComplete() override;
  void levelUpHideComplete() override;

  // Ball supply, under FieldGeometry::kMaxBalls balls; see BallSupply.
  [[nodiscard]] const std::vector<Ref<BallBehavior>>& listBall() const;
  [[nodiscard]] int ballToShoot() const;
  void createBall(Vec3 pos);
  void createBallPastLimit(Vec3 pos);
  void shootBall(Vec3 pos) override;
  void removeBall(BallBehavior& ball) override;
  FrameTask shootBallTask();
  void tripleAllBalls() override;
  void shoot3Balls() override;
  void buttonTripleBallClicked();
  void buttonShootBallClicked();

  // Waves: the full energy bar's (-8) and the push-back pick-up's (-3); see GridThrowBack.
  void specialSkill() override;
  void pushBackItem() override;
  [[nodiscard]] int specialSkillCount() const;
  [[nodiscard]] Vec3 specialSkillEffectPos() const;
  // Slow motion at a tenth with the overlay on real time; the scene decides when.
  void startSpecialSkill();
  void endSpecialSkill();
  void restartTime();
  // The strong shake of a block's death and the light one of a sliding block.
  void shake();
  void moveShake() override;
  // On-screen buttons: the upgrade menu and the options screen (which pauses play while it
  // shows), and the sibling app's store page (the wiring's crossLink, https: only).
  void showUpgradeMenu();
  void showOptionMenu();
  void showCross();
  // Keeps the skin a skin item picked (a TextureStore id).
  void setSkin(uint32_t pcSkin) { m_pcSprite = pcSkin; }
  [[nodiscard]] uint32_t pcSprite() const { return m_pcSprite; }
  // Hands an unlock rule check on to the scene's skillUnlockManager.
  void checkUnlockSkill(SkillType skill, SkillUnlockConditionType condition, int value);

  // Blocks, drops, bullets and score; see BlockField, DropsAndBullets and Hud.
  [[nodiscard]] const std::vector<Ref<ObstacleBehavior>>& listObstacle() const;
  [[nodiscard]] const std::vector<Ref<ObstacleBehavior>>& listUnbreakableObstacle() const;
  [[nodiscard]] float moveObstacleTime() const;
  [[nodiscard]] const std::vector<Ref<DropItemBehavior>>& listDropItem() const;
  [[nodiscard]] const std::vector<Ref<BulletBehavior>>& listBullet() const;
  [[nodiscard]] DropItemBehavior* tempDropable() const;
  [[nodiscard]] BulletBehavior* tempBullet() const;
  // A falling pick-up where a block was hit, at z -0.2 whatever pos.z is.
  void createDropItem(Vec3 pos, DropableType type) override;
  void removeDropable(DropItemBehavior& d) override;
  // A gun's bullet, with that gun's item-chance level.
  void createBullet(Vec3 pos, bool isRight) override;
  void removeBullet(BulletBehavior& b) override;
  void removeObstacle(ObstacleBehavior& block) override;
  void removeUnbreakableObstacle(ObstacleBehavior& block);
  void blockHit() override;
  [[nodiscard]] int score() const;
  void addScore(int bonus) override;
  void setScore(int value);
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
  [[nodiscard]] uint32_t sprite() const;
  [[nodiscard]] const SharedRewardList& tempListReward() const;

  // The sweeps: each walks its list by index, re-reading the count at every step, and waits
  // a frame after the indices its rule names.
  FrameTask ballsUpdate();
  FrameTask obstacesUpdate();
  FrameTask unBreakableObstacesUpdate();
  FrameTask dropableUpdate();
  FrameTask bulletUpdate();

 private:
  MonitorWiring m_wiring;
  PlayState m_state;
  Challenges m_challenges;
  // Built in this order; each is given the ones before it that it uses.
  std::unique_ptr<LevelCatalogue> m_catalogue;
  std::unique_ptr<CameraShake> m_shake;
  std::unique_ptr<Hud> m_hud;
  std::unique_ptr<BlockField> m_blocks;
  std::unique_ptr<GridBuilder> m_grid;
  std::unique_ptr<BallSupply> m_supply;
  std::unique_ptr<DropsAndBullets> m_drops;
  std::unique_ptr<SlowMotion> m_slowMotion;
  std::unique_ptr<GridThrowBack> m_wave;
  std::unique_ptr<LevelOutcome> m_outcome;
  std::unique_ptr<FieldStep> m_step;
  std::unique_ptr<LevelFlow> m_flow;
  std::unique_ptr<BonusRewards> m_bonus;
  uint32_t m_pcSprite = 0;  // TextureStore id of the chosen skin
};
