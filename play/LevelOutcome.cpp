/*
 * Carries a level from its last moment in play to its result: a win, a loss or a continue. A win
 * passes through showVictory, levelUpShowTask, levelUpShowComplete and victoryGame, with the calls
 * between these stages going through m_gm. A loss comes either through showWatchAdMenu, which may
 * offer a continue, or straight to endGame, and both give way while a victory is showing. The
 * flags isPlaying and hasStarted, shared with the rest of the game, live in GameMonitor.
 */
#include "play/LevelOutcome.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "play/BallSupply.h"
#include "play/BlockField.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "play/Hud.h"
#include "play/LevelCatalogue.h"
#include "play/LevelUpEffect.h"
#include "play/PadBehavior.h"
#include "play/ScreenBehavior.h"
#include "play/SkillIndicatorBehavior.h"
#include "play/UpgradeEffects.h"
#include "play/decor/SoundManager.h"
#include "record/UserLocalData.h"

namespace {
constexpr double kLevelUpDelay = 3;    // game seconds from the victory to the banner
constexpr float kSlideBackSpeed = -8;  // blocks slide back up after a continue
}  // namespace

LevelOutcome::LevelOutcome(GameMonitor& gm, const LevelCatalogue& catalogue, BallSupply& supply,
                           BlockField& blocks, Hud& hud)
    : m_gm(gm), m_catalogue(catalogue), m_supply(supply), m_blocks(blocks), m_hud(hud) {}

bool LevelOutcome::victoryShowing() const {
  // The image's own state decides when there is one; m_victoryShowing stands in only without an
  // image.
  return m_gm.imageVictory ? m_gm.imageVictory->isShowing : m_victoryShowing;
}

void LevelOutcome::showVictory() {
  // The victory image shakes the camera and starts the level-up task when it is shown.
  if (m_gm.imageVictory) {
    m_gm.imageVictory->show();
    return;
  }
  m_victoryShowing = true;
  if (m_gm.soundManager) m_gm.soundManager->playSound(SFX::WIN_GAME);
  m_gm.shake();
  m_gm.startLevelUpShowTask();
}

FrameTask LevelOutcome::levelUpShowTask() {
  co_await waitSeconds(kLevelUpDelay);
  if (m_gm.levelUpEffect) {
    m_gm.levelUpEffect->showLevelUp();
  } else {
    // With no effect to show, the sequence is completed directly, otherwise the win would never
    // reach victoryGame.
    m_gm.levelUpShowComplete();
  }
}

void LevelOutcome::levelUpShowComplete() {
  if (m_gm.soundManager) m_gm.soundManager->playSound(SFX::LEVEL_UP);
  if (m_gm.imageVictory) m_gm.imageVictory->hide();
  m_victoryShowing = false;
  m_gm.victoryGame();
}

void LevelOutcome::victoryGame() {
  UserLocalData::getInstance().gold += static_cast<double>(m_gm.bonusGold);
  m_gm.hasStarted = false;
  // Runs before the panel's task starts, so by then currentPlayingLevel already names the next
  // level if the win advanced it.
  advanceReachedLevel();
  if (m_gm.victoryPanel) m_gm.startTask(m_gm.victoryPanel->showTask());
  m_gm.isPlaying = false;
  endLevelEffects();
}

void LevelOutcome::advanceReachedLevel() {
  UserLocalData& data = UserLocalData::getInstance();
  // Only a win on the newest reached level counts: with the record at 7, winning 7 moves both
  // numbers to 8, while replaying 5 changes nothing. The first test keeps currentLevel from
  // passing lastLevel().
  if (data.currentLevel < m_catalogue.lastLevel() &&
      m_gm.currentPlayingLevel == data.currentLevel) {
    ++data.currentLevel;
    ++m_gm.currentPlayingLevel;
    // The first victory on a level pays a diamond; replays of a won level do not.
    data.diamond += UpgradeEffects::kFirstWinDiamonds;
    m_gm.showNotification("+" + std::to_string(UpgradeEffects::kFirstWinDiamonds) +
                          " diamond for a first win");
  }
}

void LevelOutcome::showWatchAdMenu() {
  ScreenBehavior* offer = m_gm.adMenu.get();
  if (victoryShowing() || (offer && offer->isShowing)) return;
  Time::setTimeScale(1);
  // hasShowedAd blocks a second offer, so a later contact goes directly to endGame.
  if (m_gm.hasShowedAd || GameUtils::playNum < 1 || !offer) {
    m_gm.endGame();
    return;
  }
  m_gm.hasShowedAd = true;
  offer->show();
  // The blocks hold still while the offer is open, because obstacleUpdate returns early when
  // isPlaying is false.
  m_gm.isPlaying = false;
}

void LevelOutcome::endGame() {
  // A victory under way takes precedence.
  if (victoryShowing()) return;
  m_gm.hasStarted = false;
  if (SoundManager* sound = m_gm.soundManager.get()) {
    sound->stopAll();
    sound->playSound(SFX::GAMEOVER);
  }
  if (m_gm.endGamePanel) m_gm.startTask(m_gm.endGamePanel->showTask());
  m_gm.isPlaying = false;
  endLevelEffects();
}

void LevelOutcome::rewardAd() {
  m_gm.isPlaying = true;
  // Blocks move only when isPlaying and hasStarted are both true, so the upward speed set below
  // takes effect once the level is started again.
  m_gm.hasStarted = false;
  if (m_gm.pad) m_gm.pad->currentBallNum = 0;
  m_hud.showClonesLeft();
  m_supply.createStartingBalls();
  m_blocks.setSpeed(kSlideBackSpeed);
}

void LevelOutcome::endLevelEffects() {
  if (m_gm.specialSkillAnim) m_gm.specialSkillAnim->play("hide");
  if (m_gm.skillIndicator) m_gm.skillIndicator->reset();
}
