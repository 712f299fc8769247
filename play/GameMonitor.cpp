/*
 * Sets up the game scene, runs its frame step and reacts to pointer and application events.
 * start() collects the level configs, then opens the reached level; later level starts can arrive
 * through the StartLevel subscription. update() moves the pad before sweeping the entity lists,
 * then, once touchUp() has set hasStarted, checks for defeat and victory and steps the blocks.
 * Losing focus stamps the save record with the time, and addOfflineGold() turns the time since
 * that stamp into gold.
 */
#include "play/GameMonitor.h"

#include <algorithm>
#include <exception>
#include <string>

#include "bus/Publisher.h"
#include "bus/SceneObjectExtension.h"
#include "play/BallBehavior.h"
#include "play/ObstacleBehavior.h"
#include "play/PadBehavior.h"
#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "play/GameUtils.h"
#include "play/LevelConfigBehavior.h"
#include "play/StageConfigBehavior.h"
#include "record/UserLocalData.h"
#include "record/RecordStore.h"
#include "play/ScreenBehavior.h"
#include "play/StageSelectScreen.h"
#include "play/FieldGeometry.h"

namespace {
constexpr float kRestingBallRise = 0.3f;
constexpr float kBlockStepSpeed = 2;
constexpr int kTargetFrameRate = 60;
}  // namespace

void GameMonitor::start() {
  (void)Relay::SceneObjectExtension::Subscribe(
      *this, "StartLevel", [this](int level, bool keep) { handleStartLevel(level, keep); });
  listBall.clear();
  listObstacle.clear();
  listUnbreakableObstacle.clear();
  // Must come before the level is chosen: the clamp below takes its upper end from
  // listLevelConfig.
  collectConfigs();
  // The stage panel opens on the reached level; selecting it starts that level. A record
  // from a game with more levels than this one plays on at the last level.
  const int last = static_cast<int>(listLevelConfig.size()) - 1;
  // With 10 levels, a record of 12 becomes 9. With none, last is -1 and std::max keeps the upper
  // bound at 0, since std::clamp needs its bounds in order; the check below then starts nothing.
  currentPlayingLevel = std::clamp(UserLocalData::getInstance().currentLevel, 0, std::max(last, 0));
  if (last >= 0) {
    StageConfigBehavior* stage = getStageData(*listLevelConfig[currentPlayingLevel]);
    if (selectStage && stage) {
      selectStage->showWithStageSelected(*stage, currentPlayingLevel);
    } else {
      handleStartLevel(currentPlayingLevel, false);
    }
  }
  Time::setTargetFrameRate(kTargetFrameRate);
  // A stamp of 0 is skipped, since counting from it would pay out gold for the clock's whole
  // reading.
  if (UserLocalData::getInstance().systemTime != 0) {
    addOfflineGold();
    RecordStore::saveOrLog();
  }
}

// A config's number is its position in the order the container returns its children, so reordering
// them renumbers the levels. The lists are emptied first, so a second call does not double them.
void GameMonitor::collectConfigs() {
  listStageConfig.clear();
  listLevelConfig.clear();
  if (!levelConfigContainer) return;
  for (StageConfigBehavior* s :
       levelConfigContainer->getComponentsInChildren<StageConfigBehavior>(true)) {
    s->stage = static_cast<int>(listStageConfig.size());
    listStageConfig.push_back(s);
  }
  for (LevelConfigBehavior* l :
       levelConfigContainer->getComponentsInChildren<LevelConfigBehavior>(true)) {
    l->level = static_cast<int>(listLevelConfig.size());
    listLevelConfig.push_back(l);
  }
}

void GameMonitor::handleStartLevel(int level, bool keepChallenge) {
  // A refused number leaves the level in play and currentPlayingLevel untouched.
  if (level < 0 || level >= static_cast<int>(listLevelConfig.size())) {
    Log::info("StartLevel: there is no level {} (levels 0 to {})", level,
              static_cast<int>(listLevelConfig.size()) - 1);
    return;
  }
  currentPlayingLevel = level;
  if (keepChallenge) {
    startLevelKeepChallenge(level);
  } else {
    startLevel(level);
  }
  // A level beyond the reached one can be looked at behind the panel, not started.
  if (selectStage && selectStage->btnStart)
    selectStage->btnStart->interactable =
        UserLocalData::getInstance().currentLevel >= currentPlayingLevel;
}

void GameMonitor::addOfflineGold() {
  UserLocalData& data = UserLocalData::getInstance();
  // Integer division drops the started second: 90.7 seconds away give 90 gold.
  const int64_t seconds = (Clock::now() - data.systemTime) / Clock::kTicksPerSecond;
  data.goldOnHold += static_cast<double>(seconds);
}

void GameMonitor::update() {
  UserLocalData& data = UserLocalData::getInstance();
  if (txtTripleBallsItemNum) txtTripleBallsItemNum->text = std::to_string(data.tripleBallsItemNum);
  if (txtShootBallsItemNum) txtShootBallsItemNum->text = std::to_string(data.shootBallsItemNum);
  if (!isPlaying) return;
  if (willFollowPointer && !stagePanelShowing()) followPointer();
  startTask(ballsUpdate());
  startTask(obstacesUpdate());
  startTask(unBreakableObstacesUpdate());
  // Until the launch there are no shots, end checks or block steps.
  if (!hasStarted) return;
  startTask(shootBallTask());
  const bool defeatShowing = endGamePanel && endGamePanel->isShowing;
  if (listBall.empty() && !defeatShowing && !victoryShowing()) showWatchAdMenu();
  // The defeat check may have ended the level. A grid still being built is not yet
  // cleared, even when the columns placed so far hold no breakable block.
  if (listObstacle.empty() && !victoryShowing() && hasStarted && m_gridBuilds == 0) showVictory();
  stepBlocks();
  if (txtScore) txtScore->text = std::to_string(score);
}

void GameMonitor::followPointer() {
  if (!pad) return;
  tempPos = pad->transform().position();
  const Vec2 screen = Input::pointerPosition();
  mousePos = GameUtils::GetWorldPositionOnPlane({screen.x, screen.y, 0}, 0);
  tempPos.x = std::clamp(mousePos.x, FieldGeometry::kPadLeftmostX, FieldGeometry::kPadRightmostX);
  tempPos.y = FieldGeometry::kPadY;
  pad->transform().setPosition(tempPos);
}

// The next deadline counts from now, not from the old one, so a long frame causes one step and no
// burst of catch-up steps. A cooldown of 3 seconds with BlockMoveSpeedMultiplier 2 gives a step
// about every 1.5 seconds.
void GameMonitor::stepBlocks() {
  if (Time::time() <= moveObstacleTime || !currentLevelConfig) return;
  moveObstacleTime = Time::time() + currentLevelConfig->obstacleDropCooldown /
                                        static_cast<float>(BlockMoveSpeedMultiplier);
  setBlockSpeed(kBlockStepSpeed);
}

// Unbreakable blocks get the speed too, so both kinds are driven alike. A null entry is a block
// already gone from the scene.
void GameMonitor::setBlockSpeed(float speed) {
  for (const Ref<ObstacleBehavior>& b : listObstacle) {
    if (b) b->moveSpeed = speed;
  }
  for (const Ref<ObstacleBehavior>& b : listUnbreakableObstacle) {
    if (b) b->moveSpeed = speed;
  }
}

FrameTask GameMonitor::ballsUpdate() {
  return sweepList(listBall, kBallSweep, [this](BallBehavior& ball) {
    if (hasStarted) {
      ball.ballUpdate();
    } else if (pad) {
      // Resting balls wait just above the pad until the release.
      const Vec3 p = pad->transform().position();
      ball.transform().setPosition({p.x, p.y + kRestingBallRise, p.z});
    }
  });
}

FrameTask GameMonitor::obstacesUpdate() {
  return sweepList(listObstacle, kObstacleSweep, [](ObstacleBehavior& b) { b.obstacleUpdate(); });
}

FrameTask GameMonitor::unBreakableObstacesUpdate() {
  return sweepList(listUnbreakableObstacle, kObstacleSweep,
                   [](ObstacleBehavior& b) { b.obstacleUpdate(); });
}

void GameMonitor::touchDown(Vec3) {}

// Starts the level on its first release. The block deadline must be set along with hasStarted: one
// left in the past would let stepBlocks() fire in the next frame. currentLevelConfig is required
// because the cooldown comes from it.
void GameMonitor::touchUp(Vec3) {
  if (stagePanelShowing() || !isPlaying || hasStarted || !currentLevelConfig) return;
  hasStarted = true;
  moveObstacleTime = Time::time() + currentLevelConfig->obstacleDropCooldown /
                                        static_cast<float>(BlockMoveSpeedMultiplier);
}

bool GameMonitor::stagePanelShowing() const {
  return selectStage && selectStage->isShowing;
}

// While the pointer is over a button the pad stays put, so reaching for the button does not drag
// it along.
void GameMonitor::mouseOverButton() {
  willFollowPointer = false;
}

void GameMonitor::mouseOutButton() {
  willFollowPointer = true;
}

// Leaving stamps the time and saves. Coming back credits the gold before saving and publishing, so
// the save and the RefreshVictoryScreen handlers see the new amount.
void GameMonitor::onApplicationFocus(bool focused) {
  UserLocalData& data = UserLocalData::getInstance();
  if (!focused) {
    data.systemTime = Clock::now();
    RecordStore::saveOrLog();
    return;
  }
  if (data.systemTime != 0) addOfflineGold();
  RecordStore::saveOrLog();
  Relay::Publisher::Publish("RefreshVictoryScreen");
}

void GameMonitor::onApplicationPause(bool) {
  UserLocalData::getInstance().systemTime = Clock::now();
  RecordStore::saveOrLog();
}
