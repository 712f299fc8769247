#include "scenes/FullFieldScenario.h"

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "record/GameContent.h"
#include "record/LevelImage.h"
#include "scenes/GameSceneBuilder.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kSturdyBaseHP = 1'000'000;
constexpr float kNoBlockStep = 1e9f;
}  // namespace

GameContent FullFieldScenario::content() {
  GameContent c;
  c.padding = 0.22f;
  c.startPos = {-1.65f, 1.2f, 0};
  c.blocks = {{"square", true, false, {0.9f, 0.3f, 0.3f, 1}, 0}};
  // Red 2, green 2, blue 2: kind 0, one cell each way; alpha 255: no spin.
  const LevelImage::Pixel cell{2, 2, 2, 255};
  LevelContent level;
  level.image = "full-field";
  level.picture = std::make_shared<const LevelImage>(
      "full-field", kColumns, kRows, std::vector<LevelImage::Pixel>(kColumns * kRows, cell));
  level.baseHP = kSturdyBaseHP;
  level.obstacleDropCooldown = kNoBlockStep;
  c.stages.push_back({"Full field", {level}});
  return c;
}

void FullFieldScenario::open(Engine& engine) {
  Random::seed(1);
  engine.registerScene(GameSceneBuilder::kSceneName,
                       [](Scene& s) { GameSceneBuilder::build(s, content()); });
  engine.openScene(GameSceneBuilder::kSceneName);
  for (int i = 0; i <= kColumns; ++i) engine.frame(kFrameSeconds);
  GameMonitor& gm = *GameUtils::getGameMonitorInScene();
  gm.touchUp({0, 0, 0});
  topUpBalls(gm);
}

void FullFieldScenario::topUpBalls(GameMonitor& gm) {
  while (static_cast<int>(gm.listBall.size()) < kBalls) gm.createBall({0, 0.3f, 0});
}
