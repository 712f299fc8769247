/*
 * Runs a level from an empty field to its result. Starting one clears the old balls and blocks,
 * resets score and launch queue, then starts a task that turns the level's image into blocks, one
 * pixel column per frame. A defeat goes through showWatchAdMenu or straight to endGame. A victory
 * goes from showVictory through a delay and an optional effect to victoryGame, which pays gold and
 * unlocks the next level. While victoryShowing is true, the defeat path does nothing. The build
 * reads currentLevelConfig, currentPlayingLevel and the challenge multipliers, so they must be set
 * before it runs.
 */
#include <string>

#include "play/BallBehavior.h"
#include "play/LevelUpEffect.h"
#include "play/ObstacleBehavior.h"
#include "play/PadBehavior.h"
#include "play/SkillIndicatorBehavior.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UILabel.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "play/LevelConfigBehavior.h"
#include "record/LevelImage.h"
#include "play/StageConfigBehavior.h"
#include "record/UserLocalData.h"
#include "play/ScreenBehavior.h"
#include "play/FieldGeometry.h"

namespace {
constexpr Vec3 kPadStartPos{0, FieldGeometry::kPadY, 0};
constexpr int kSpeedLevel = 2;  // the level that always plays at double block speed
constexpr int kSpeedLevelPushBackChance = 50;
constexpr double kLevelUpDelay = 3;  // game seconds from the victory to the banner
}  // namespace

// A level belongs to the stage whose component sits on its parent object. The result is null when
// the level has no parent or the parent carries no such component.
StageConfigBehavior* GameMonitor::getStageData(const LevelConfigBehavior& level) const {
  SceneObject* parent = level.sceneObject().parent();
  return parent ? parent->getComponent<StageConfigBehavior>() : nullptr;
}

// Gives back s itself at the last stage or when the next entry is gone, so a caller can tell by
// comparing addresses. With 5 stages, stage 3 gives entry 4, and stage 4 fails 4 < 4 and gives s.
// The cast to int matters for an empty list, where the unsigned size minus 1 would wrap to a huge
// number.
StageConfigBehavior& GameMonitor::getNextStageData(StageConfigBehavior& s) const {
  if (s.stage < static_cast<int>(listStageConfig.size()) - 1) {
    if (StageConfigBehavior* next = listStageConfig[s.stage + 1].get()) return *next;
  }
  return s;
}

// Mirrors getNextStageData: stage 0, or a previous entry that is gone, gives s back.
StageConfigBehavior& GameMonitor::getPrevStageData(StageConfigBehavior& s) const {
  if (s.stage > 0) {
    if (StageConfigBehavior* prev = listStageConfig[s.stage - 1].get()) return *prev;
  }
  return s;
}

FrameTask GameMonitor::initGridTask() {
  originalPos = startPos ? startPos->transform().position() : Vec3{};
  // The image is kept for the whole build, even if another level starts meanwhile.
  const std::shared_ptr<const LevelImage> image = currentLevelConfig->stageSprite;
  if (!image) co_return;
  // Counts builds under way instead of using a flag, because a second level can start before the
  // first build ends. The return for a missing image comes before this line, so each increment has
  // its decrement.
  ++m_gridBuilds;
  for (int x = 0; x < image->width(); ++x) {
    for (int y = 0; y < image->height(); ++y) {
      tempColor = image->colorAt(x, y);
      if (tempColor.a != 0) placeBlock(x, y);
    }
    // Spreads the work over frames: an image 12 columns wide takes 12 of them. Other code runs in
    // between, so part of the grid can already be in play while the rest is still to come.
    co_await nextFrame();
  }
  --m_gridBuilds;
}

// Expects the pixel's colour in tempColor, set by initGridTask just before the call. Position,
// scale, kind and rotation all come from that colour and the cell.
void GameMonitor::placeBlock(int x, int y) {
  const LevelImage::Block cell = *LevelImage::decodeColor(tempColor, x, y);
  // The at() throws if the colour names a kind that has no template.
  SceneObject& block = scene().instantiate(listObstacleTemplate.at(cell.kind), gridContainer.get());
  tempObstacle = block;
  xScaleMultiplier = cell.xs;
  yScaleMultiplier = cell.ys;
  block.transform().localScale = LevelImage::localScale(xScaleMultiplier, yScaleMultiplier);
  // The collider was made at the template's scale.
  if (auto* c = block.getComponent<Collider2D>()) c->refreshShape();
  tempObstaclePos =
      LevelImage::blockPosition(originalPos, padding, x, y, xScaleMultiplier, yScaleMultiplier);
  block.transform().setPosition(tempObstaclePos);
  ObstacleBehavior* o = block.getComponent<ObstacleBehavior>();
  o->defaultPos = tempObstaclePos;
  // Only breakable blocks get hit points. The two kinds go into separate lists, and removal must
  // use the method for the matching list.
  if (o->isBreakable) {
    levelToCalculateHp = LevelImage::levelToCalculateHp(currentPlayingLevel);
    o->init(LevelImage::hitPoints(currentPlayingLevel, currentLevelConfig->baseHP, xScaleMultiplier,
                                  yScaleMultiplier, BlockHPMultiplier, GiantBlockMultiplier),
            Color(1, 0, 0, 1));
    listObstacle.push_back(o);
  } else {
    listUnbreakableObstacle.push_back(o);
  }
  willRot = cell.willRotate;
  // Blocks that don't rotate keep whatever rotation settings their template has.
  if (willRot) {
    o->willRotate = true;
    o->rotSpeed = {0, 0, cell.rotSpeed};
  }
}

// Starts by index and drops any challenge settings; at() throws for an index outside the list. It
// doesn't set currentPlayingLevel, which the blocks' hit points depend on, so that must already be
// right.
void GameMonitor::startLevel(int level) {
  startLevelCommon(*listLevelConfig.at(level), true);
}

void GameMonitor::startLevelKeepChallenge(int level) {
  startLevelCommon(*listLevelConfig.at(level), false);
}

// Unlike the overload taking an index, this one keeps the challenge multipliers and bonus gold.
void GameMonitor::startLevel(LevelConfigBehavior& config) {
  startLevelCommon(config, false);
}

void GameMonitor::startLevelCommon(LevelConfigBehavior& config, bool clearChallenges) {
  // Must come before the new balls and blocks are made, since it empties the very lists they are
  // added to.
  clearLevel();
  if (clearChallenges) clearChallenge();
  if (txtScore) txtScore->text = "0";
  // Levels count from 0 but are shown from 1, so level 0 reads "L.1".
  if (txtLevel) txtLevel->text = "L." + std::to_string(config.level + 1);
  AudioListener::setVolume(UserLocalData::getInstance().volume);
  camPos = kCameraPos;
  if (cam) cam->transform().setPosition(camPos);
  currentLevelConfig = config;
  // Applies only to a start that clears challenges, so a challenge's own block speed is never
  // overwritten. The chance is written into the level's config, which clearChallenge doesn't
  // touch.
  if (clearChallenges && config.level == kSpeedLevel && BlockMoveSpeedMultiplier == 1) {
    BlockMoveSpeedMultiplier = 2;
    config.pushBackItemChance = kSpeedLevelPushBackChance;
  }
  hasStarted = false;
  score = 0;
  if (txtPower) txtPower->text = "0";
  // Drops launches still queued from the previous level, which would otherwise come out in this
  // one.
  ballToShoot = 0;
  startTask(initGridTask());
  // Skill level 0 still gives one ball, and level 3 gives four.
  const int balls = UserLocalData::getInstance().getSkillLevel(SkillType::BallNum) + 1;
  for (int i = 0; i < balls; ++i) createBall({0, 0, 0});
  if (pad) {
    pad->transform().setPosition(kPadStartPos);
    pad->init();
  }
  refreshCloneLabel();
  moveObstacleTime = 0;
}

void GameMonitor::clearChallenge() {
  BlockHPMultiplier = 1;
  GiantBlockMultiplier = 1;
  BlockMoveSpeedMultiplier = 1;
  bonusGold = 0;
}

// Each pass takes one entry from the front, so the loops end and no iterator outlives an erase.
// Breakable blocks leave through removeObstacle and so emit their destroy particles here too.
void GameMonitor::clearLevel() {
  // Each remove takes its entry out of the list; dead entries are dropped as found.
  while (!listBall.empty()) {
    if (BallBehavior* b = listBall.front().get()) {
      removeBall(*b);
    } else {
      listBall.erase(listBall.begin());
    }
  }
  while (!listObstacle.empty()) {
    if (ObstacleBehavior* o = listObstacle.front().get()) {
      removeObstacle(*o);
    } else {
      listObstacle.erase(listObstacle.begin());
    }
  }
  while (!listUnbreakableObstacle.empty()) {
    if (ObstacleBehavior* o = listUnbreakableObstacle.front().get()) {
      removeUnbreakableObstacle(*o);
    } else {
      listUnbreakableObstacle.erase(listUnbreakableObstacle.begin());
    }
  }
}

void GameMonitor::restartGame() {
  camPos = kCameraPos;
  if (cam) cam->transform().setPosition(camPos);
  startLevel(currentPlayingLevel);
  isPlaying = true;
  // Makes the continue offer available again for the new attempt.
  hasShowedAd = false;
  if (endGamePanel) endGamePanel->hide();
}

void GameMonitor::startNextLevel() {
  isPlaying = true;
  if (victoryPanel) victoryPanel->hide();
  startLevel(UserLocalData::getInstance().currentLevel);
}

// Offers a continue when the balls are lost, or ends the game if there is none to offer: it was
// already used, no result screen has been closed in this run, or there is no menu.
void GameMonitor::showWatchAdMenu() {
  if (victoryShowing() || (adMenu && adMenu->isShowing)) return;
  Time::setTimeScale(1);
  if (hasShowedAd || GameUtils::playNum < 1 || !adMenu) {
    endGame();
    return;
  }
  // Set as the menu opens, not when a reward is given, so declining also uses up the offer.
  hasShowedAd = true;
  adMenu->show();
  isPlaying = false;
}

// Skips the continue offer, but like any defeat it has no effect during a victory.
void GameMonitor::surrender() {
  endGame();
}

void GameMonitor::endGame() {
  // A victory under way takes precedence.
  if (victoryShowing()) return;
  hasStarted = false;
  if (endGamePanel) startTask(endGamePanel->showTask());
  isPlaying = false;
  endLevelEffects();
}

// The image's own flag decides when there is an image. m_victoryShowing stands in only without
// one.
bool GameMonitor::victoryShowing() const {
  return imageVictory ? imageVictory->isShowing : m_victoryShowing;
}

void GameMonitor::showVictory() {
  // The victory image shakes the camera and starts the level-up task when it is shown.
  if (imageVictory) {
    imageVictory->show();
    return;
  }
  // Blocks endGame and showWatchAdMenu during the delay before the level-up step.
  m_victoryShowing = true;
  shake();
  startLevelUpShowTask();
}

void GameMonitor::startLevelUpShowTask() {
  startTask(levelUpShowTask());
}

// With an effect, the task ends after showLevelUp and doesn't reach victoryGame itself. Without
// one, it finishes the victory directly.
FrameTask GameMonitor::levelUpShowTask() {
  co_await waitSeconds(kLevelUpDelay);
  if (levelUpEffect) {
    levelUpEffect->showLevelUp();
  } else {
    levelUpShowComplete();
  }
}

void GameMonitor::levelUpShowComplete() {
  if (imageVictory) imageVictory->hide();
  m_victoryShowing = false;
  victoryGame();
}

void GameMonitor::levelUpHideComplete() {}

void GameMonitor::victoryGame() {
  UserLocalData& data = UserLocalData::getInstance();
  data.gold += static_cast<double>(bonusGold);
  hasStarted = false;
  const int lastLevel = static_cast<int>(listLevelConfig.size()) - 1;
  // Only beating the furthest unlocked level moves progress on, and never past the last one. With
  // 10 levels and currentLevel 4, winning level 4 sets both numbers to 5, while replaying level 2
  // changes neither. At currentLevel 9 nothing moves.
  if (data.currentLevel < lastLevel && currentPlayingLevel == data.currentLevel) {
    ++data.currentLevel;
    ++currentPlayingLevel;
  }
  if (victoryPanel) startTask(victoryPanel->showTask());
  isPlaying = false;
  endLevelEffects();
}
