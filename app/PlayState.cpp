/*
 * Sums up the running game as one JSON string: the active scene and frame count, the saved level
 * and gold and, in the game scene only, what is on the field. The field's figures come from a
 * helper that adds nothing when the scene has no monitor, so a reader must expect those keys to be
 * missing.
 */
#include "app/PlayState.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "play/BallBehavior.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "play/ObstacleBehavior.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"

namespace {
void describePlay(nlohmann::json& state) {
  const GameMonitor* gm = GameUtils::getGameMonitorInScene();
  if (!gm) return;
  int balls = 0;
  // Null entries are skipped here and below, so the counts can be smaller than the lists.
  for (const auto& ball : gm->listBall) balls += ball ? 1 : 0;
  int blocks = 0;
  double hp = 0;
  for (const auto& block : gm->listObstacle) {
    if (!block) continue;
    ++blocks;
    hp += block->hp;
  }
  state["playing"] = gm->isPlaying;
  state["started"] = gm->hasStarted;
  state["balls"] = balls;
  state["blocks"] = blocks;
  state["blockHp"] = hp;
}
}  // namespace

std::string PlayState::describe(Engine& engine) {
  nlohmann::json state;
  state["scene"] = engine.hasActiveScene() ? engine.scene().name() : "";
  state["frame"] = Time::frameCount();
  if (engine.hasActiveScene() && engine.scene().name() == GameSceneBuilder::kSceneName)
    describePlay(state);
  const UserLocalData& record = UserLocalData::getInstance();
  state["currentLevel"] = record.currentLevel;
  state["gold"] = record.gold;
  return state.dump();
}
