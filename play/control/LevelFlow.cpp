#include "play/control/LevelFlow.h"

#include "bus/SceneObjectExtension.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "play/control/BallSupply.h"
#include "play/control/EntityList.h"
#include "play/control/GameMonitor.h"
#include "play/control/Hud.h"
#include "play/control/LevelCatalogue.h"
#include "play/control/MonitorWiring.h"
#include "play/control/OfflineGold.h"
#include "play/control/PlayState.h"
#include "play/control/ScreenBehavior.h"
#include "play/control/StageSelectScreen.h"
#include "play/decor/SoundManager.h"
#include "play/field/BallBehavior.h"
#include "play/field/BulletBehavior.h"
#include "play/field/DropItemBehavior.h"
#include "play/field/FieldGeometry.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "play/field/PadBehavior.h"
#include "record/UserLocalData.h"

namespace {
constexpr Vec3 kPadStartPos{0, FieldGeometry::kPadY, 0};
constexpr int kSpeedLevel = 2;  // the level that always plays at double block speed
constexpr int kSpeedLevelPushBackChance = 50;
constexpr int kTargetFrameRate = 60;
}  // namespace

LevelFlow::LevelFlow(GameMonitor& gm, const MonitorWiring& wiring, PlayState& state,
                     LevelCatalogue& catalogue, BallSupply& supply, Hud& hud)
    : m_gm(gm),
      m_wiring(wiring),
      m_state(state),
      m_catalogue(catalogue),
      m_supply(supply),
      m_hud(hud) {}

void LevelFlow::setUp() {
  (void)Relay::SceneObjectExtension::Subscribe(
      m_gm, "StartLevel", [&gm = m_gm](int level, bool keep) { gm.handleStartLevel(level, keep); });
  m_gm.listBall.clear();
  m_gm.listObstacle.clear();
  m_gm.listUnbreakableObstacle.clear();
  m_gm.listDropItem.clear();
  m_gm.listBullet.clear();
  m_catalogue.collect(m_wiring.levelConfigContainer.get());
  m_state.choose(m_catalogue.reachedLevel());
  openReachedLevel();
  Time::setTargetFrameRate(kTargetFrameRate);
  OfflineGold::onSetUp();
}

void LevelFlow::openReachedLevel() {
  const int level = m_state.currentPlayingLevel();
  if (!m_catalogue.has(level)) return;
  StageConfigBehavior* stage = m_catalogue.stageOf(level);
  if (m_wiring.selectStage && stage) {
    m_wiring.selectStage->showWithStageSelected(*stage, level);
  } else {
    handleStartLevel(level, false);
  }
}

void LevelFlow::handleStartLevel(int level, bool keepChallenge) {
  if (!m_catalogue.has(level)) {
    Log::info("StartLevel: there is no level {} (levels 0 to {})", level, m_catalogue.lastLevel());
    return;
  }
  m_state.choose(level);
  startLevel(*m_gm.listLevelConfig.at(level), !keepChallenge, !keepChallenge);
  // A level beyond the reached one can be looked at behind the panel, not started.
  if (m_wiring.selectStage && m_wiring.selectStage->btnStart)
    m_wiring.selectStage->btnStart->interactable =
        UserLocalData::getInstance().currentLevel >= m_state.currentPlayingLevel();
}

void LevelFlow::startLevel(LevelConfigBehavior& config, bool clearChallenges, bool playMusic) {
  clearLevel();
  if (clearChallenges) clearChallenge();
  m_hud.showLevel(config.level);
  AudioListener::setVolume(UserLocalData::getInstance().volume);
  placeCamera();
  m_state.play(config);
  if (clearChallenges) applySpeedLevel(config);
  if (playMusic && m_wiring.effects.soundManager)
    m_wiring.effects.soundManager->playSound(SFX::BGM);
  resetPlayState();
  m_gm.startTask(m_gm.initGridTask());
  m_supply.createStartingBalls();
  resetPad();
  m_gm.moveObstacleTime = 0;
}

void LevelFlow::placeCamera() {
  m_gm.camPos = GameMonitor::kCameraPos;
  if (m_wiring.cam) m_wiring.cam->transform().setPosition(m_gm.camPos);
}

void LevelFlow::applySpeedLevel(LevelConfigBehavior& config) {
  if (config.level != kSpeedLevel || m_gm.BlockMoveSpeedMultiplier != 1) return;
  m_gm.BlockMoveSpeedMultiplier = 2;
  config.pushBackItemChance = kSpeedLevelPushBackChance;
}

void LevelFlow::resetPlayState() {
  m_state.holdBalls();
  m_gm.score = 0;
  m_hud.showScoreAndPower();
  m_gm.ballToShoot = 0;
}

void LevelFlow::resetPad() {
  if (m_wiring.pad) {
    m_wiring.pad->transform().setPosition(kPadStartPos);
    m_wiring.pad->init();
  }
  m_hud.showClonesLeft();
}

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

void LevelFlow::applyChallenge(ChallengeType type, int value, int bonus, bool taken) {
  int* multiplier = multiplierOf(type);
  if (taken) {
    m_gm.bonusGold += bonus;
    if (multiplier) *multiplier *= value;
    return;
  }
  m_gm.bonusGold -= bonus;
  // A value that truncated to 0 would divide by zero; dropping such a challenge changes nothing.
  if (multiplier && *multiplier != 1 && value != 0) *multiplier /= value;
}

void LevelFlow::restartGame() {
  placeCamera();
  m_gm.startLevel(m_state.currentPlayingLevel());
  m_state.resume();
  m_gm.hasShowedAd = false;
  if (m_wiring.endGamePanel) m_wiring.endGamePanel->hide();
}

void LevelFlow::restartGameWithStageSelect() {
  placeCamera();
  m_state.resume();
  m_gm.hasShowedAd = false;
  if (m_wiring.endGamePanel) m_wiring.endGamePanel->hide();
  showSelectLevelForLevel(m_state.currentPlayingLevel());
}

void LevelFlow::startNextLevel() {
  m_state.resume();
  if (m_wiring.victoryPanel) m_wiring.victoryPanel->hide();
  m_gm.startLevel(UserLocalData::getInstance().currentLevel);
}

void LevelFlow::startNextLevelWithStageSelect() {
  m_state.resume();
  if (m_wiring.victoryPanel) m_wiring.victoryPanel->hide();
  showSelectLevelForLevel(m_state.currentPlayingLevel());
}

void LevelFlow::showSelectLevelForLevel(int level) {
  if (!m_wiring.selectStage) return;
  if (StageConfigBehavior* stage = m_catalogue.stageOf(level))
    m_wiring.selectStage->showWithStageSelected(*stage, level);
}
