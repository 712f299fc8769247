#include "play/control/LevelOutcome.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "play/control/BallSupply.h"
#include "play/control/BlockField.h"
#include "play/control/GameMonitor.h"
#include "play/control/Hud.h"
#include "play/control/LevelCatalogue.h"
#include "play/control/MonitorWiring.h"
#include "play/control/PlayState.h"
#include "play/control/ScreenBehavior.h"
#include "play/decor/SoundManager.h"
#include "play/field/GameUtils.h"
#include "play/field/LevelUpEffect.h"
#include "play/field/PadBehavior.h"
#include "play/field/SkillIndicatorBehavior.h"
#include "play/field/UpgradeEffects.h"
#include "record/UserLocalData.h"

namespace {
constexpr double kLevelUpDelay = 3;    // game seconds from the victory to the banner
constexpr float kSlideBackSpeed = -8;  // blocks slide back up after a continue
}  // namespace

LevelOutcome::LevelOutcome(GameMonitor& gm, const MonitorWiring& wiring, PlayState& state,
                           const LevelCatalogue& catalogue, BallSupply& supply, BlockField& blocks,
                           Hud& hud)
    : m_gm(gm),
      m_wiring(wiring),
      m_state(state),
      m_catalogue(catalogue),
      m_supply(supply),
      m_blocks(blocks),
      m_hud(hud) {}

bool LevelOutcome::victoryShowing() const {
  return m_wiring.imageVictory ? m_wiring.imageVictory->isShowing : m_victoryShowing;
}

void LevelOutcome::showVictory() {
  // The victory image shakes the camera and starts the level-up task when it is shown.
  if (m_wiring.imageVictory) {
    m_wiring.imageVictory->show();
    return;
  }
  m_victoryShowing = true;
  if (m_wiring.effects.soundManager) m_wiring.effects.soundManager->playSound(SFX::WIN_GAME);
  m_gm.shake();
  m_gm.startLevelUpShowTask();
}

FrameTask LevelOutcome::levelUpShowTask() {
  co_await waitSeconds(kLevelUpDelay);
  if (m_wiring.levelUpEffect) {
    m_wiring.levelUpEffect->showLevelUp();
  } else {
    m_gm.levelUpShowComplete();
  }
}

void LevelOutcome::levelUpShowComplete() {
  if (m_wiring.effects.soundManager) m_wiring.effects.soundManager->playSound(SFX::LEVEL_UP);
  if (m_wiring.imageVictory) m_wiring.imageVictory->hide();
  m_victoryShowing = false;
  m_gm.victoryGame();
}

void LevelOutcome::victoryGame() {
  UserLocalData::getInstance().gold += static_cast<double>(m_gm.bonusGold);
  m_state.holdBalls();
  advanceReachedLevel();
  if (m_wiring.victoryPanel) m_gm.startTask(m_wiring.victoryPanel->showTask());
  m_state.freeze();
  endLevelEffects();
}

void LevelOutcome::advanceReachedLevel() {
  UserLocalData& data = UserLocalData::getInstance();
  if (data.currentLevel < m_catalogue.lastLevel() &&
      m_state.currentPlayingLevel() == data.currentLevel) {
    ++data.currentLevel;
    m_state.advance();
    // The first victory on a level pays a diamond; replays of a won level do not.
    data.diamond += UpgradeEffects::kFirstWinDiamonds;
    m_gm.showNotification("+" + std::to_string(UpgradeEffects::kFirstWinDiamonds) +
                          " diamond for a first win");
  }
}

void LevelOutcome::showWatchAdMenu() {
  ScreenBehavior* offer = m_wiring.adMenu.get();
  if (victoryShowing() || (offer && offer->isShowing)) return;
  Time::setTimeScale(1);
  if (m_gm.hasShowedAd || GameUtils::playNum < 1 || !offer) {
    m_gm.endGame();
    return;
  }
  m_gm.hasShowedAd = true;
  offer->show();
  m_state.freeze();
}

void LevelOutcome::endGame() {
  // A victory under way takes precedence.
  if (victoryShowing()) return;
  m_state.holdBalls();
  if (SoundManager* sound = m_wiring.effects.soundManager.get()) {
    sound->stopAll();
    sound->playSound(SFX::GAMEOVER);
  }
  if (m_wiring.endGamePanel) m_gm.startTask(m_wiring.endGamePanel->showTask());
  m_state.freeze();
  endLevelEffects();
}

void LevelOutcome::rewardAd() {
  m_state.resume();
  m_state.holdBalls();
  if (m_wiring.pad) m_wiring.pad->currentBallNum = 0;
  m_hud.showClonesLeft();
  m_supply.createStartingBalls();
  m_blocks.setSpeed(kSlideBackSpeed);
}

void LevelOutcome::endLevelEffects() {
  if (m_wiring.specialSkillAnim) m_wiring.specialSkillAnim->play("hide");
  if (m_wiring.skillIndicator) m_wiring.skillIndicator->reset();
}
