/*
 * Leads from the result panels back to stage selection and hands out what a watched ad earns: a
 * continue or items. The stage selection routes hide the panel and open the screen at
 * currentPlayingLevel without starting a level. A continue keeps score and blocks and supplies new
 * balls.
 */
#include "play/ObstacleBehavior.h"
#include "play/PadBehavior.h"
#include "play/SkillIndicatorBehavior.h"
#include "platform/ui/Animator.h"
#include "platform/render/Camera.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "play/GameMonitor.h"
#include "play/LevelConfigBehavior.h"
#include "record/UserLocalData.h"
#include "play/ScreenBehavior.h"
#include "play/StageSelectScreen.h"

namespace {
constexpr float kSlideBackSpeed = -8;        // blocks slide back up after a continue
constexpr int kItemRewardTripleChance = 50;  // of 100
constexpr int kItemRewardShootBalls = 5;
}  // namespace

void GameMonitor::restartGameWithStageSelect() {
  camPos = kCameraPos;
  if (cam) cam->transform().setPosition(camPos);
  isPlaying = true;
  hasShowedAd = false;
  if (endGamePanel) endGamePanel->hide();
  showSelectLevelForLevel(currentPlayingLevel);
}

void GameMonitor::startNextLevelWithStageSelect() {
  isPlaying = true;
  if (victoryPanel) victoryPanel->hide();
  // After a win that unlocked a level, victoryGame has already advanced this number, so the new
  // level is the one selected.
  showSelectLevelForLevel(currentPlayingLevel);
}

// Does nothing for an index outside the list, a level that is gone or a level without a stage.
void GameMonitor::showSelectLevelForLevel(int level) {
  if (!selectStage || level < 0 || level >= static_cast<int>(listLevelConfig.size())) return;
  const LevelConfigBehavior* config = listLevelConfig[level].get();
  if (StageConfigBehavior* stage = config ? getStageData(*config) : nullptr) {
    selectStage->showWithStageSelected(*stage, level);
  }
}

void GameMonitor::rewardAd() {
  isPlaying = true;
  hasStarted = false;
  // This counts balls used, so zero makes the full stock of maxBallNum available again. The label
  // must be refreshed afterwards.
  if (pad) pad->currentBallNum = 0;
  refreshCloneLabel();
  const int balls = UserLocalData::getInstance().getSkillLevel(SkillType::BallNum) + 1;
  for (int i = 0; i < balls; ++i) createBall({0, 0, 0});
  for (const Ref<ObstacleBehavior>& b : listObstacle) {
    if (b) b->moveSpeed = kSlideBackSpeed;
  }
  for (const Ref<ObstacleBehavior>& b : listUnbreakableObstacle) {
    if (b) b->moveSpeed = kSlideBackSpeed;
  }
}

void GameMonitor::rewardItemAd() {
  UserLocalData& data = UserLocalData::getInstance();
  // A roll of 49 gives one triple-ball item, and 50 gives five shoot-ball items.
  if (Random::range(0, 100) < kItemRewardTripleChance) {
    data.tripleBallsItemNum += 1;
  } else {
    data.shootBallsItemNum += kItemRewardShootBalls;
  }
}

void GameMonitor::endLevelEffects() {
  if (specialSkillAnim) specialSkillAnim->play("hide");
  if (skillIndicator) skillIndicator->reset();
}
