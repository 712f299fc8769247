/*
 * Takes the controller from set-up through level starts, restarts and challenges.
 * handleStartLevel() checks the number and startLevel() does the work: it empties the field,
 * resets the play state, then starts the grid, balls and pad anew. Restart and next-level calls
 * either start a level directly or open the stage panel on one. The state changed here is
 * GameMonitor's, and the grid build reads it, so the order of the steps matters.
 */
#include "play/LevelFlow.h"

#include "bus/SceneObjectExtension.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "play/BallBehavior.h"
#include "play/BallSupply.h"
#include "play/BulletBehavior.h"
#include "play/DropItemBehavior.h"
#include "play/EntityList.h"
#include "play/FieldGeometry.h"
#include "play/GameMonitor.h"
#include "play/Hud.h"
#include "play/LevelCatalogue.h"
#include "play/LevelConfigBehavior.h"
#include "play/ObstacleBehavior.h"
#include "play/OfflineGold.h"
#include "play/PadBehavior.h"
#include "play/ScreenBehavior.h"
#include "play/StageSelectScreen.h"
#include "play/decor/SoundManager.h"
#include "record/UserLocalData.h"

namespace {
constexpr Vec3 kPadStartPos{0, FieldGeometry::kPadY, 0};
constexpr int kSpeedLevel = 2;  // the level that always plays at double block speed
constexpr int kSpeedLevelPushBackChance = 50;
constexpr int kTargetFrameRate = 60;
}  // namespace

LevelFlow::LevelFlow(GameMonitor& gm, LevelCatalogue& catalogue, BallSupply& supply, Hud& hud)
    : m_gm(gm), m_catalogue(catalogue), m_supply(supply), m_hud(hud) {}

void LevelFlow::setUp() {
  (void)Relay::SceneObjectExtension::Subscribe(
      m_gm, "StartLevel", [&gm = m_gm](int level, bool keep) { gm.handleStartLevel(level, keep); });
  m_gm.listBall.clear();
  m_gm.listObstacle.clear();
  m_gm.listUnbreakableObstacle.clear();
  m_gm.listDropItem.clear();
  m_gm.listBullet.clear();
  // The catalogue must be filled before reachedLevel() is asked, and openReachedLevel() reads the
  // currentPlayingLevel set in between.
  m_catalogue.collect(m_gm.levelConfigContainer.get());
  m_gm.currentPlayingLevel = m_catalogue.reachedLevel();
  openReachedLevel();
  Time::setTargetFrameRate(kTargetFrameRate);
  OfflineGold::onSetUp();
}

void LevelFlow::openReachedLevel() {
  const int level = m_gm.currentPlayingLevel;
  if (!m_catalogue.has(level)) return;
  StageConfigBehavior* stage = m_catalogue.stageOf(level);
  if (m_gm.selectStage && stage) {
    m_gm.selectStage->showWithStageSelected(*stage, level);
  } else {
    handleStartLevel(level, false);
  }
}

void LevelFlow::handleStartLevel(int level, bool keepChallenge) {
  if (!m_catalogue.has(level)) {
    Log::info("StartLevel: there is no level {} (levels 0 to {})", level, m_catalogue.lastLevel());
    return;
  }
  // Set before startLevel(), because hit points are worked out from this number and the first grid
  // column is placed during that call.
  m_gm.currentPlayingLevel = level;
  startLevel(*m_gm.listLevelConfig.at(level), !keepChallenge, !keepChallenge);
  // A level beyond the reached one can be looked at behind the panel, not started.
  if (m_gm.selectStage && m_gm.selectStage->btnStart)
    m_gm.selectStage->btnStart->interactable =
        UserLocalData::getInstance().currentLevel >= m_gm.currentPlayingLevel;
}

void LevelFlow::startLevel(LevelConfigBehavior& config, bool clearChallenges, bool playMusic) {
  clearLevel();
  if (clearChallenges) clearChallenge();
  m_hud.showLevel(config.level);
  AudioListener::setVolume(UserLocalData::getInstance().volume);
  placeCamera();
  // The grid task started below reads the image and base hit points from this config.
  m_gm.currentLevelConfig = config;
  // Needs the multiplier that clearChallenge() has just put back to 1; a start that keeps the
  // challenges keeps the speed too.
  if (clearChallenges) applySpeedLevel(config);
  if (playMusic && m_gm.soundManager) m_gm.soundManager->playSound(SFX::BGM);
  resetPlayState();
  m_gm.startTask(m_gm.initGridTask());
  m_supply.createStartingBalls();
  resetPad();
  m_gm.moveObstacleTime = 0;
}

void LevelFlow::placeCamera() {
  m_gm.camPos = GameMonitor::kCameraPos;
  if (m_gm.cam) m_gm.cam->transform().setPosition(m_gm.camPos);
}

// Level 2 goes from speed multiplier 1 to 2, which cuts a 3 second cooldown to 1.5. The push-back
// chance of 50 is per 1000 hits, so 5 percent, and it is written into the config itself, where it
// outlasts this start.
void LevelFlow::applySpeedLevel(LevelConfigBehavior& config) {
  if (config.level != kSpeedLevel || m_gm.BlockMoveSpeedMultiplier != 1) return;
  m_gm.BlockMoveSpeedMultiplier = 2;
  config.pushBackItemChance = kSpeedLevelPushBackChance;
}

void LevelFlow::resetPlayState() {
  m_gm.hasStarted = false;
  m_gm.score = 0;
  m_hud.showScoreAndPower();
  m_gm.ballToShoot = 0;
}

void LevelFlow::resetPad() {
  if (m_gm.pad) {
    m_gm.pad->transform().setPosition(kPadStartPos);
    m_gm.pad->init();
  }
  m_hud.showClonesLeft();
}

// Goes through the controller's remove methods because the lists hold weak handles: clearing the
// lists alone would leave the objects in the scene.
void LevelFlow::clearLevel() {
  removeAll(m_gm.listBall, [this](BallBehavior& b) { m_gm.removeBall(b); });
  removeAll(m_gm.listObstacle, [this](ObstacleBehavior& o) { m_gm.removeObstacle(o); });
  removeAll(m_gm.listUnbreakableObstacle,
            [this](ObstacleBehavior& o) { m_gm.removeUnbreakableObstacle(o); });
  removeAll(m_gm.listDropItem, [this](DropItemBehavior& d) { m_gm.removeDropable(d); });
  removeAll(m_gm.listBullet, [this](BulletBehavior& b) { m_gm.removeBullet(b); });
}

void LevelFlow::clearChallenge() {
  m_gm.BlockHPMultiplier = 1;
  m_gm.GiantBlockMultiplier = 1;
  m_gm.BlockMoveSpeedMultiplier = 1;
  m_gm.bonusGold = 0;
}

// Points straight at the controller's field, so writing through it changes the live multiplier. A
// value outside the enum gives null, and applyChallenge() then changes only the gold.
int* LevelFlow::multiplierOf(ChallengeType type) {
  switch (type) {
    case ChallengeType::BlockHPMultiplier:
      return &m_gm.BlockHPMultiplier;
    case ChallengeType::GiantBlockMultiplier:
      return &m_gm.GiantBlockMultiplier;
    case ChallengeType::BlockMoveSpeedMultiplier:
      return &m_gm.BlockMoveSpeedMultiplier;
  }
  return nullptr;
}

// Dropping undoes taking when called with the same value and bonus: value 3 and bonus 100 raise a
// multiplier from 2 to 6 and add 100 gold, and dropping brings it back to 2 and takes the 100 off.
void LevelFlow::applyChallenge(ChallengeType type, int value, int bonus, bool taken) {
  int* multiplier = multiplierOf(type);
  if (taken) {
    m_gm.bonusGold += bonus;
    if (multiplier) *multiplier *= value;
    return;
  }
  // In the division below, the check against 1 matters after clearChallenge(): integer 1 / 3 would
  // leave a multiplier of 0.
  m_gm.bonusGold -= bonus;
  // A value that truncated to 0 would divide by zero; dropping such a challenge changes nothing.
  if (multiplier && *multiplier != 1 && value != 0) *multiplier /= value;
}

// Clearing hasShowedAd allows the continue offer again; startNextLevel() does not touch it.
// isPlaying must be true or the frame update stops early.
void LevelFlow::restartGame() {
  placeCamera();
  m_gm.startLevel(m_gm.currentPlayingLevel);
  m_gm.isPlaying = true;
  m_gm.hasShowedAd = false;
  if (m_gm.endGamePanel) m_gm.endGamePanel->hide();
}

void LevelFlow::restartGameWithStageSelect() {
  placeCamera();
  m_gm.isPlaying = true;
  m_gm.hasShowedAd = false;
  if (m_gm.endGamePanel) m_gm.endGamePanel->hide();
  showSelectLevelForLevel(m_gm.currentPlayingLevel);
}

// The level number comes from the save record, so the record must have moved on before this call.
void LevelFlow::startNextLevel() {
  m_gm.isPlaying = true;
  if (m_gm.victoryPanel) m_gm.victoryPanel->hide();
  m_gm.startLevel(UserLocalData::getInstance().currentLevel);
}

void LevelFlow::startNextLevelWithStageSelect() {
  m_gm.isPlaying = true;
  if (m_gm.victoryPanel) m_gm.victoryPanel->hide();
  showSelectLevelForLevel(m_gm.currentPlayingLevel);
}

// Without a panel, or a stage for the level, this does nothing.
void LevelFlow::showSelectLevelForLevel(int level) {
  if (!m_gm.selectStage) return;
  if (StageConfigBehavior* stage = m_catalogue.stageOf(level))
    m_gm.selectStage->showWithStageSelected(*stage, level);
}
