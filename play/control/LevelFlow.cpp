/*
 * Each start of a level ends in the startLevel overload that takes a config: it clears the field,
 * sets challenges and play state, then starts the grid, the balls and the pad. Starts by topic
 * pass through handleStartLevel, which checks the index; restarts and the next level either call
 * startLevel directly or open the stage panel. Those four also resume play, because the end of a
 * level froze it.
 */
#include "play/control/LevelFlow.h"

#include "bus/SceneObjectExtension.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "play/control/BallSupply.h"
#include "play/control/BlockField.h"
#include "play/control/Challenges.h"
#include "play/control/DropsAndBullets.h"
#include "play/control/GridBuilder.h"
#include "play/control/Hud.h"
#include "play/control/LevelCatalogue.h"
#include "play/control/LevelOutcome.h"
#include "play/control/MonitorWiring.h"
#include "play/control/OfflineGold.h"
#include "play/control/PlayState.h"
#include "play/control/ScreenBehavior.h"
#include "play/control/StageSelectScreen.h"
#include "play/control/Topics.h"
#include "play/decor/SoundManager.h"
#include "play/field/FieldGeometry.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/PadBehavior.h"
#include "record/UserLocalData.h"

namespace {
constexpr Vec3 kPadStartPos{0, FieldGeometry::kPadY, 0};
constexpr int kSpeedLevel = 2;  // the level that always plays at double block speed
constexpr int kSpeedLevelPushBackChance = 50;
constexpr int kTargetFrameRate = 60;
}  // namespace

LevelFlow::LevelFlow(Component& owner, const MonitorWiring& wiring, Parts parts)
    : m_owner(owner), m_wiring(wiring), m_parts(parts) {}

// The order matters: the handler is subscribed before the panel opens, since the panel starts its
// level through it, and the catalogue is filled before reachedLevel() limits the record to it.
void LevelFlow::setUp() {
  (void)Relay::SceneObjectExtension::Subscribe(
      m_owner, Topics::kStartLevel,
      [this](int level, bool keep) { handleStartLevel(level, keep); });
  m_parts.catalogue.collect(m_wiring.levelConfigContainer.get());
  m_parts.state.choose(m_parts.catalogue.reachedLevel());
  openReachedLevel();
  Time::setTargetFrameRate(kTargetFrameRate);
  OfflineGold::onSetUp();
}

void LevelFlow::openReachedLevel() {
  const int level = m_parts.state.currentPlayingLevel();
  // With an empty catalogue the chosen level is 0, which has() rejects, so nothing opens or
  // starts.
  if (!m_parts.catalogue.has(level)) return;
  StageConfigBehavior* stage = m_parts.catalogue.stageOf(level);
  if (m_wiring.selectStage && stage) {
    m_wiring.selectStage->showWithStageSelected(*stage, level);
  } else {
    handleStartLevel(level, false);
  }
}

void LevelFlow::handleStartLevel(int level, bool keepChallenge) {
  if (!m_parts.catalogue.has(level)) {
    Log::info("StartLevel: there is no level {} (levels 0 to {})", level,
              m_parts.catalogue.lastLevel());
    return;
  }
  m_parts.state.choose(level);
  // One flag decides both: keeping the challenges also leaves the music running, and clearing them
  // restarts it.
  startLevel(*m_parts.catalogue.listLevelConfig().at(level), !keepChallenge, !keepChallenge);
  // A level beyond the reached one can be looked at behind the panel, not started.
  if (m_wiring.selectStage && m_wiring.selectStage->btnStart)
    m_wiring.selectStage->btnStart->interactable =
        UserLocalData::getInstance().currentLevel >= m_parts.state.currentPlayingLevel();
}

// Needs an index inside the catalogue; at() throws for any other, where handleStartLevel logs and
// returns.
void LevelFlow::startLevel(int level) {
  startLevel(*m_parts.catalogue.listLevelConfig().at(level), true, true);
}

void LevelFlow::startLevel(LevelConfigBehavior& config, bool clearChallenges, bool playMusic) {
  // Has to come before the build, which places its first column inside startTask; clearing
  // afterwards would take that column away again.
  clearLevel();
  if (clearChallenges) m_parts.challenges.clear();
  m_parts.hud.showLevel(config.level);
  AudioListener::setVolume(UserLocalData::getInstance().volume);
  placeCamera();
  // The build reads the current level's config from the state as soon as it starts, so the state
  // must know the level by then.
  m_parts.state.play(config);
  // Skipped when challenges are kept, so that the forced double speed does not mix with the
  // player's own choice.
  if (clearChallenges) applySpeedLevel(config);
  if (playMusic && m_wiring.effects.soundManager)
    m_wiring.effects.soundManager->playSound(SFX::BGM);
  resetPlayState();
  (void)m_owner.startTask(m_parts.grid.build());
  m_parts.supply.createStartingBalls();
  resetPad();
  m_parts.blocks.resetStepTimer();
}

void LevelFlow::placeCamera() {
  m_camPos = FieldGeometry::kCameraPos;
  if (m_wiring.cam) m_wiring.cam->transform().setPosition(m_camPos);
}

void LevelFlow::applySpeedLevel(LevelConfigBehavior& config) {
  if (config.level != kSpeedLevel) return;
  // The push-back chance is raised only when the double speed was really applied by this call.
  if (m_parts.challenges.doubleSpeedUnlessTaken())
    config.pushBackItemChance = kSpeedLevelPushBackChance;
}

void LevelFlow::resetPlayState() {
  m_parts.state.holdBalls();
  m_parts.hud.setScore(0);
  m_parts.supply.clearQueue();
}

void LevelFlow::resetPad() {
  if (m_wiring.pad) {
    m_wiring.pad->transform().setPosition(kPadStartPos);
    m_wiring.pad->init();
  }
  // Refreshed after init, so the label shows the counts that init leaves on the pad.
  m_parts.hud.showClonesLeft();
}

void LevelFlow::clearLevel() {
  m_parts.supply.removeAll();
  m_parts.blocks.removeAll();
  m_parts.drops.removeAll();
}

void LevelFlow::restartGame() {
  placeCamera();
  startLevel(m_parts.state.currentPlayingLevel());
  m_parts.state.resume();
  m_parts.outcome.clearOffer();
  if (m_wiring.endGamePanel) m_wiring.endGamePanel->hide();
}

// Starts no level itself: the playing level is handed to the stage panel, which starts it behind
// itself.
void LevelFlow::restartGameWithStageSelect() {
  placeCamera();
  m_parts.state.resume();
  m_parts.outcome.clearOffer();
  if (m_wiring.endGamePanel) m_wiring.endGamePanel->hide();
  showSelectLevelForLevel(m_parts.state.currentPlayingLevel());
}

// Plays the reached level, not the one after the level just won. With level 5 reached, winning a
// replay of level 2 leads to level 5; a first win has already raised the reached level in
// LevelOutcome::advanceReachedLevel.
void LevelFlow::startNextLevel() {
  m_parts.state.resume();
  if (m_wiring.victoryPanel) m_wiring.victoryPanel->hide();
  startLevel(m_parts.catalogue.reachedLevel());  // a level the field has, whatever the record says
}

void LevelFlow::startNextLevelWithStageSelect() {
  m_parts.state.resume();
  if (m_wiring.victoryPanel) m_wiring.victoryPanel->hide();
  // Uses the playing level rather than the reached one, so after a replay the panel opens on the
  // replayed level.
  showSelectLevelForLevel(m_parts.state.currentPlayingLevel());
}

// Does nothing without a panel or when the level has no stage; the direct start used at set-up is
// not repeated here.
void LevelFlow::showSelectLevelForLevel(int level) {
  if (!m_wiring.selectStage) return;
  if (StageConfigBehavior* stage = m_parts.catalogue.stageOf(level))
    m_wiring.selectStage->showWithStageSelected(*stage, level);
}
