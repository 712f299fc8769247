/*
 * Loads the game scene from a frame task that checks the progress once a frame.
 */
#include "menus/LoadingTextBehavior.h"

#include <memory>

#include "platform/core/AsyncSceneLoad.h"
#include "platform/core/Engine.h"

void LoadingTextBehavior::start() {
  startTask(toInGame());
}

FrameTask LoadingTextBehavior::toInGame() {
  const std::shared_ptr<AsyncSceneLoad> load = Engine::current().loadSceneAsync(kGameScene);
  // Held before the first wait, so the scene cannot take over while the loop is still running.
  load->allowSceneActivation = false;
  while (load->progress < kLoadedProgress) co_await nextFrame();
  load->allowSceneActivation = true;
}
