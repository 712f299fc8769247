/*
 * Plays the game scene without a person, one action a frame at most. The recorder looks at the
 * frame before the bot acts, so an attempt is reported before its result screen is answered. Once
 * the level budget is spent and a result screen shows, update() does nothing more and the app's
 * loop ends the run.
 */
#include "app/AutoplayBot.h"

#include "app/Steering.h"
#include "platform/core/Scene.h"
#include "play/control/GameMonitor.h"
#include "play/control/ScreenBehavior.h"

AutoplayBot& AutoplayBot::install(Scene& scene, AutoplayOptions options) {
  return scene.createObject("AutoplayBot").addComponent<AutoplayBot>(std::move(options));
}

AutoplayBot::AutoplayBot(AutoplayOptions options)
    : m_levels(options.levels),
      m_recorder(std::move(options.reportFile), options.printProgress),
      m_pilot(options.buyUpgrades) {
  // For BotModel::Perfect neither branch applies, m_human stays empty and update() uses Steering.
  if (options.model == BotModel::Skilled)
    m_human.emplace(HumanSteering::kSkilled, options.humanSeed);
  if (options.model == BotModel::NewPlayer)
    m_human.emplace(HumanSteering::kNewPlayer, options.humanSeed);
}

bool AutoplayBot::finished() const {
  return m_levels > 0 && static_cast<int>(attempts().size()) >= m_levels && resultShown();
}

bool AutoplayBot::resultShown() const {
  const GameMonitor* gm = GameMonitor::in(scene());
  if (!gm || (!gm->wiring().victoryPanel && !gm->wiring().endGamePanel))
    return true;  // a scene without them
  return (gm->wiring().victoryPanel && gm->wiring().victoryPanel->isShowing) ||
         (gm->wiring().endGamePanel && gm->wiring().endGamePanel->isShowing);
}

void AutoplayBot::update() {
  GameMonitor* gm = GameMonitor::in(scene());
  // A press made last frame is released in a frame of its own, so the recorder does not count that
  // frame.
  if (!gm || finished() || m_pilot.releasePress()) return;
  const ReportEntry* done = m_recorder.watch(*gm, m_pilot.topScreen(scene()) == nullptr);
  if (done && onAttempt) onAttempt(*done);
  // Asked again because watch() may just have added the last attempt; going on would answer the
  // result screen the run should stop on.
  if (finished()) return;
  if (SceneObject* top = m_pilot.topScreen(scene())) return m_pilot.answer(*top, m_recorder);
  m_pilot.fieldInPlay();
  const std::optional<int> frames = m_recorder.attemptFrames();
  if (gm->isPlaying() && (m_human ? m_human->steer(*gm, frames) : Steering::steer(*gm, frames))) {
    m_recorder.markReleased();
  }
}
