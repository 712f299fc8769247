#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "entities/BallBehavior.h"
#include "entities/ObstacleBehavior.h"
#include "entities/PadBehavior.h"
#include "menus/SelectStagePanelBehavior.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/UIButton.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "progress/LevelUpItem.h"
#include "progress/UserLocalData.h"

AutoplayBot& AutoplayBot::install(Scene& scene, AutoplayOptions options) {
  return scene.createObject("AutoplayBot").addComponent<AutoplayBot>(std::move(options));
}

AutoplayBot::AutoplayBot(AutoplayOptions options)
    : m_options(std::move(options)), m_writer(m_options.reportFile) {}

bool AutoplayBot::finished() const {
  return m_options.levels > 0 && static_cast<int>(m_attempts.size()) >= m_options.levels;
}

std::optional<float> AutoplayBot::predictCrossingX(Vec2 pos, Vec2 vel, float y, float left,
                                                   float right) {
  if (vel.y >= 0 || right <= left) return std::nullopt;
  const float t = (pos.y - y) / -vel.y;
  // Unfold the walls: the reflected path is the straight one folded into [left, right].
  const float width = right - left;
  float u = std::fmod(pos.x + vel.x * std::max(t, 0.0f) - left, 2 * width);
  if (u < 0) u += 2 * width;
  if (u > width) u = 2 * width - u;
  return left + u;
}

void AutoplayBot::update() {
  GameMonitor* gm = GameUtils::getGameMonitorInScene();
  if (!gm || finished()) return;
  watchAttempt(*gm);
  if (closeStagePanel(*gm)) return;
  if (gm->isPlaying) steer(*gm);
}

void AutoplayBot::watchAttempt(GameMonitor& gm) {
  if (!m_inAttempt) {
    if (!gm.isPlaying) {
      // The attempt is over: play on once the field has settled for a moment.
      if (++m_waitFrames < kFramesBeforeNext) return;
      m_waitFrames = 0;
      if (m_options.buyUpgrades) buyUpgrades();
      if (m_attempts.back().victory) {
        gm.startNextLevel();
      } else {
        gm.restartGame();
      }
    }
    m_inAttempt = true;
    m_released = false;
    m_frames = 0;
    m_maxBalls = 0;
    m_level = gm.currentPlayingLevel;
    m_goldAtStart = UserLocalData::getInstance().gold;
    return;
  }
  ++m_frames;
  m_maxBalls = std::max(m_maxBalls, static_cast<int>(gm.listBall.size()));
  if (m_released && !gm.hasStarted && !gm.isPlaying) finishAttempt(gm);
}

void AutoplayBot::finishAttempt(GameMonitor& gm) {
  ReportEntry r;
  r.level = m_level;
  r.blocksLeft = static_cast<int>(gm.listObstacle.size());
  r.victory = r.blocksLeft == 0;
  r.frames = m_frames;
  r.score = gm.score;
  r.gold = UserLocalData::getInstance().gold - m_goldAtStart;
  r.maxBalls = m_maxBalls;
  m_attempts.push_back(r);
  m_inAttempt = false;
  try {
    m_writer.append(r);
  } catch (const std::runtime_error& e) {
    // The run goes on without its report rather than dying mid-level.
    std::fprintf(stderr, "brickwave: %s; no more report lines are written\n", e.what());
    m_writer = ReportWriter("");
  }
  if (m_options.printProgress) std::printf("%s\n", r.progressLine().c_str());
  if (onAttempt) onAttempt(r);
}

bool AutoplayBot::closeStagePanel(GameMonitor& gm) {
  SelectStagePanelBehavior* panel = gm.selectStage.get();
  if (!panel || !panel->isShowing) return false;
  // The level chosen behind the panel is the one to play: start it as its button would.
  if (panel->btnStart && panel->btnStart->isInteractable()) panel->btnStart->onClick.invoke();
  return true;
}

void AutoplayBot::buyUpgrades() {
  // The skills that win levels first, one level each per round while the gold lasts.
  static constexpr SkillType kWanted[] = {SkillType::BallDamage, SkillType::BallNum,
                                          SkillType::CloneNum, SkillType::PadSize};
  UserLocalData& data = UserLocalData::getInstance();
  std::vector<LevelUpItem*> rows;
  for (SkillType s : kWanted) {
    for (LevelUpItem* row : scene().findComponents<LevelUpItem>(true)) {
      if (row->skillType == s) {
        rows.push_back(row);
        break;
      }
    }
  }
  for (bool bought = true; bought;) {
    bought = false;
    for (LevelUpItem* row : rows) {
      const SkillLevelData* skill = data.getSkillData(row->skillType);
      if (!skill || !skill->isUnlocked) continue;
      const int before = skill->skillLevel;
      row->upgrade();
      bought |= data.getSkillLevel(row->skillType) > before;
    }
  }
}

std::optional<float> AutoplayBot::targetX(GameMonitor& gm) const {
  // Balls already past the pad are lost; the lowest one still above it comes first.
  const BallBehavior* lowest = nullptr;
  for (const Ref<BallBehavior>& b : gm.listBall) {
    if (!b || !b->rBody || b->rBody->velocity().y >= 0) continue;
    if (b->transform().position().y < kPadY) continue;
    if (!lowest || b->transform().position().y < lowest->transform().position().y) lowest = b.get();
  }
  if (!lowest) return std::nullopt;
  return predictCrossingX(lowest->transform().position().xy(), lowest->rBody->velocity(),
                          kPadY + kContactRise, kFieldLeft, kFieldRight);
}

void AutoplayBot::steer(GameMonitor& gm) {
  if (!gm.hasStarted) {
    // Ready: the pad rests in the middle, then one release sends the balls.
    pointAt(gm, {0, kPadY, 0});
    if (m_inAttempt && m_frames > 2) {
      const Vec2 p = Input::pointerPosition();
      Input::injectDown(p);
      Input::injectUp(p);
      m_released = true;
    }
    return;
  }
  if (const std::optional<float> x = targetX(gm)) pointAt(gm, {*x, kPadY, 0});
}

void AutoplayBot::pointAt(GameMonitor& gm, Vec3 world) {
  const Camera* cam = gm.cam ? gm.cam.get() : Camera::main();
  if (!cam) return;
  const Vec3 s = cam->worldToScreenPoint(world);
  Input::injectMove({s.x, s.y});
}
