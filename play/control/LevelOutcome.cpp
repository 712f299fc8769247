/*
 * Decides when a level is lost or won and carries out what follows. No balls left leads to the ad
 * offer or straight to endGame(); no blocks left leads to the victory image, a delay, the level-up
 * effect and then victoryGame(). Where the image or the effect exists, the chain stops after
 * showing it and goes on when victoryImageShown() or levelUpShowComplete() is called.
 * victoryShowing() keeps the two endings apart, and both finish by freezing play.
 */
#include "play/control/LevelOutcome.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "play/control/BallSupply.h"
#include "play/control/BlockField.h"
#include "play/control/Challenges.h"
#include "play/control/GridBuilder.h"
#include "play/control/Hud.h"
#include "play/control/LevelCatalogue.h"
#include "play/control/MonitorWiring.h"
#include "play/control/PlayState.h"
#include "play/control/ScreenBehavior.h"
#include "play/decor/CameraShake.h"
#include "play/decor/SoundManager.h"
#include "play/field/LevelUpEffect.h"
#include "play/field/PadBehavior.h"
#include "play/field/SkillIndicatorBehavior.h"
#include "play/field/UpgradeEffects.h"
#include "record/UserLocalData.h"

namespace {
constexpr double kLevelUpDelay = 3;    // game seconds from the victory to the banner
constexpr float kSlideBackSpeed = -8;  // blocks slide back up after a continue

bool showing(const Ref<ScreenBehavior>& s) {
  return s && s->isShowing;
}
}  // namespace

LevelOutcome::LevelOutcome(Component& owner, const MonitorWiring& wiring, Parts parts)
    : m_owner(owner), m_wiring(wiring), m_parts(parts) {}

// Made to be called repeatedly: a panel, offer or victory already on screen keeps the same ending
// from being started again.
void LevelOutcome::checkEnds() {
  if (m_parts.supply.listBall().empty() && !showing(m_wiring.endGamePanel) && !victoryShowing())
    showWatchAdMenu();
  // The defeat check may have ended the level. A grid still being built is not yet
  // cleared, even when the columns placed so far hold no breakable block.
  if (m_parts.blocks.listObstacle().empty() && !victoryShowing() && m_parts.state.hasStarted() &&
      !m_parts.grid.building())
    showVictory();
}

bool LevelOutcome::victoryShowing() const {
  // The image, when there is one, is the only source of truth; m_victoryShowing stands in for it
  // in a scene without one.
  return m_wiring.imageVictory ? m_wiring.imageVictory->isShowing : m_victoryShowing;
}

void LevelOutcome::showVictory() {
  if (m_wiring.imageVictory) {
    m_wiring.imageVictory->show();
    return;
  }
  // Set before the sequence starts, so a check during the delay does not start a second victory or
  // a defeat.
  m_victoryShowing = true;
  victoryImageShown();
}

void LevelOutcome::victoryImageShown() {
  if (SoundManager* sound = m_wiring.effects.soundManager.get()) sound->playSound(SFX::WIN_GAME);
  m_parts.shake.shake();
  (void)m_owner.startTask(levelUpShowTask());
}

FrameTask LevelOutcome::levelUpShowTask() {
  co_await waitSeconds(kLevelUpDelay);
  if (m_wiring.levelUpEffect) {
    m_wiring.levelUpEffect->showLevelUp();
  } else {
    levelUpShowComplete();
  }
}

void LevelOutcome::levelUpShowComplete() {
  if (SoundManager* sound = m_wiring.effects.soundManager.get()) sound->playSound(SFX::LEVEL_UP);
  if (m_wiring.imageVictory) m_wiring.imageVictory->hide();
  m_victoryShowing = false;
  victoryGame();
}

void LevelOutcome::victoryGame() {
  UserLocalData::getInstance().gold += static_cast<double>(m_parts.challenges.bonusGold());
  m_parts.state.holdBalls();
  // Gold, reached level and diamonds are booked before the panel's task starts, so the panel can
  // read the final values.
  advanceReachedLevel();
  if (m_wiring.victoryPanel) (void)m_owner.startTask(m_wiring.victoryPanel->showTask());
  m_parts.state.freeze();
  endLevelEffects();
}

void LevelOutcome::advanceReachedLevel() {
  UserLocalData& data = UserLocalData::getInstance();
  // Both tests use the record before it is raised. With levels 0 to 9, winning level 4 while 4 is
  // reached makes it 5; winning level 2 then changes nothing. The first test keeps the record from
  // passing the last level.
  if (data.currentLevel < m_parts.catalogue.lastLevel() &&
      m_parts.state.currentPlayingLevel() == data.currentLevel) {
    ++data.currentLevel;
    m_parts.state.advance();
    // The first victory on a level pays a diamond; replays of a won level do not.
    data.diamond += UpgradeEffects::kFirstWinDiamonds;
    m_parts.hud.showNotification("+" + std::to_string(UpgradeEffects::kFirstWinDiamonds) +
                                 " diamond for a first win");
  }
}

void LevelOutcome::showWatchAdMenu() {
  ScreenBehavior* offer = m_wiring.adMenu.get();
  // The balls are still missing while the offer is open, so later checks arrive here again and
  // must not fall through to endGame().
  if (victoryShowing() || (offer && offer->isShowing)) return;
  Time::setTimeScale(1);
  // The offer is made once; after that, or when m_playNum is below 1 or there is no offer screen,
  // the level ends at once.
  if (m_hasShowedAd || m_playNum < 1 || !offer) {
    endGame();
    return;
  }
  m_hasShowedAd = true;
  offer->show();
  m_parts.state.freeze();
}

void LevelOutcome::endGame() {
  // A victory under way takes precedence.
  if (victoryShowing()) return;
  m_parts.state.holdBalls();
  if (SoundManager* sound = m_wiring.effects.soundManager.get()) {
    // Silences the music first; the other way round it would cut off the game-over sound.
    sound->stopAll();
    sound->playSound(SFX::GAMEOVER);
  }
  if (m_wiring.endGamePanel) (void)m_owner.startTask(m_wiring.endGamePanel->showTask());
  m_parts.state.freeze();
  endLevelEffects();
}

// Continues the same level after the offer: the freeze is lifted, fresh starting balls are
// created, and the remaining blocks slide up instead of being rebuilt. The score stays.
void LevelOutcome::rewardAd() {
  m_parts.state.resume();
  m_parts.state.holdBalls();
  // Zeroed before the label is refreshed, so a pad with maxBallNum 5 shows all 5 clones again.
  if (m_wiring.pad) m_wiring.pad->currentBallNum = 0;
  m_parts.hud.showClonesLeft();
  m_parts.supply.createStartingBalls();
  m_parts.blocks.setSpeed(kSlideBackSpeed);
}

// Shared by victory and defeat, so the special skill's display does not stay up behind either end
// panel.
void LevelOutcome::endLevelEffects() {
  if (m_wiring.specialSkillAnim) m_wiring.specialSkillAnim->play("hide");
  if (m_wiring.skillIndicator) m_wiring.skillIndicator->reset();
}
