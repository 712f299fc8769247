/*
 * Drives an AttemptRecorder from the game state alone, for runs without a bot. Each update reads
 * the challenges, lets the recorder look at the frame, and only then passes on challenges and
 * release, so both count from the next frame.
 */
#include "app/AttemptWatch.h"

#include "platform/core/Scene.h"
#include "play/control/GameMonitor.h"
#include "play/control/ScreenBehavior.h"

AttemptWatch& AttemptWatch::install(Scene& scene, std::string reportFile) {
  return scene.createObject("AttemptWatch").addComponent<AttemptWatch>(std::move(reportFile));
}

bool AttemptWatch::screenShowing() {
  if (!m_looked) {
    m_looked = true;
    for (ScreenBehavior* s : scene().findComponents<ScreenBehavior>(true))
      m_screens.emplace_back(*s);
  }
  for (const Ref<ScreenBehavior>& s : m_screens) {
    if (s && s->isShowing) return true;
  }
  return false;
}

void AttemptWatch::update() {
  const GameMonitor* gm = GameMonitor::in(scene());
  if (!gm) return;
  // Each comparison adds 0 or 1: multipliers of 2, 1 and 1.5 give 2 challenges.
  const int taken = (gm->BlockHPMultiplier() > 1) + (gm->GiantBlockMultiplier() > 1) +
                    (gm->BlockMoveSpeedMultiplier() > 1);
  const ReportEntry* done = m_recorder.watch(*gm, !screenShowing());
  if (done && onAttempt) onAttempt(*done);
  // Runs after watch(), since finishing an attempt sets the challenges to 0. During an attempt the
  // count stays frozen.
  if (!m_recorder.attemptFrames()) m_recorder.setChallenges(taken);
  if (gm->hasStarted()) m_recorder.markReleased();
}
