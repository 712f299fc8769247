/*
 * Turns pauses, freezing screens and the round's pace into one time scale, worked out again each
 * frame. update() handles the keys first, then drops a pause whose level has ended, feeds the
 * launch and the block count to m_speed, and last applies the scale and refreshes the buttons. The
 * order matters, because applyTimeScale() reads both frozen() and m_speed. m_applied remembers the
 * last scale set here, so one set elsewhere stays until the wanted value differs from it. pause(),
 * resume() and cycleSpeed() apply the scale themselves, without waiting for the next frame.
 */
#include "play/control/PlayControlBehavior.h"

#include <string>

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"
#include "play/control/ScreenBehavior.h"
#include "play/control/StageSelectScreen.h"
#include "play/field/DisplayOptions.h"
#include "play/field/LevelConfigBehavior.h"

namespace {
bool showing(const Ref<ScreenBehavior>& s) {
  return s && s->isShowing;
}

// A screen shown over frozen play still has to animate.
void animateUnscaled(const Ref<ScreenBehavior>& s) {
  if (!s) return;
  if (auto* a = s->sceneObject().getComponent<Animator>())
    a->updateMode = Animator::UpdateMode::UnscaledTime;
}
}  // namespace

void PlayControlBehavior::awake() {
  DisplayOptions::load();
}

const GameMonitor* PlayControlBehavior::monitor() const {
  return GameMonitor::in(scene());
}

void PlayControlBehavior::start() {
  animateUnscaled(pausePanel);
  for (const Ref<ScreenBehavior>& s : freezingScreens) animateUnscaled(s);
  if (const GameMonitor* gm = monitor()) {
    animateUnscaled(gm->wiring().upgradeMenu);
    animateUnscaled(gm->wiring().optionMenu);
  }
  showButtons();
}

bool PlayControlBehavior::canPause() const {
  const GameMonitor* gm = monitor();
  if (!gm || !gm->isPlaying() || !gm->currentLevelConfig()) return false;
  return !showing(gm->wiring().selectStage);
}

void PlayControlBehavior::pause() {
  if (m_paused || !canPause()) return;
  m_paused = true;
  if (pausePanel) pausePanel->show();
  // Applied here so that time stops at once, not at the next update().
  applyTimeScale();
}

void PlayControlBehavior::resume() {
  if (!m_paused) return;
  m_paused = false;
  if (pausePanel) pausePanel->hide();
  applyTimeScale();
}

void PlayControlBehavior::restart() {
  // Comes first so that the pause panel is hidden and m_paused cleared before the level restarts;
  // without a pause it does nothing.
  resume();
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->restartGame();
}

void PlayControlBehavior::showOptions() {
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->showOptionMenu();
}

void PlayControlBehavior::cycleSpeed() {
  m_speed.cycle();
  applyTimeScale();
  showButtons();
}

void PlayControlBehavior::blockHit() {
  m_speed.blockHit(Time::time());
}

bool PlayControlBehavior::screenFreezes() const {
  for (const Ref<ScreenBehavior>& s : freezingScreens) {
    if (showing(s)) return true;
  }
  const GameMonitor* gm = monitor();
  return gm && (showing(gm->wiring().upgradeMenu) || showing(gm->wiring().optionMenu));
}

bool PlayControlBehavior::frozen() const {
  // Outside a level (a result screen under the skill panel) nothing is frozen, but for the
  // options screen, which stops the whole game wherever it opens.
  const GameMonitor* gm = monitor();
  const bool options = gm && showing(gm->wiring().optionMenu);
  return m_paused || options || (canPause() && screenFreezes());
}

void PlayControlBehavior::onApplicationFocus(bool focused) {
  if (!focused) pause();
}

void PlayControlBehavior::onApplicationPause(bool paused) {
  if (paused) pause();
}

void PlayControlBehavior::update() {
  const bool key = Input::keyDownThisFrame(Input::Key::Escape) ||
                   Input::keyDownThisFrame(Input::Key::P) ||
                   Input::keyDownThisFrame(Input::Key::Space);
  // One press either resumes or pauses, never both in the same frame.
  if (key && m_paused) {
    resume();
  } else if (key) {
    pause();
  }
  // A pause outlives neither the level nor the screen it was made over.
  if (m_paused && !canPause()) resume();
  const GameMonitor* gm = monitor();
  const bool started = gm && gm->isPlaying() && gm->hasStarted();
  // Holds only on the first frame that sees the balls released, so the round's clock and chosen
  // speed are reset once per launch.
  if (started && !m_wasStarted) m_speed.launched(Time::time());
  m_wasStarted = started;
  if (started && !frozen()) {
    const DisplayOptions& o = DisplayOptions::current();
    m_speed.update(Time::time(), static_cast<int>(gm->listObstacle().size()), o.fastForward,
                   o.autoSpeedUp);
  }
  applyTimeScale();
  showButtons();
}

void PlayControlBehavior::applyTimeScale() {
  const GameMonitor* gm = monitor();
  // The victory's wait and the result screens run at normal speed.
  const bool round = gm && gm->isPlaying() && gm->hasStarted() && !gm->listObstacle().empty();
  // With x3 chosen, the end of the last block makes round false and wanted drops from 3 to 1;
  // while frozen it is 0 whatever the speed.
  const float wanted = frozen() ? 0 : round ? m_speed.scale() : 1;
  // Only changes are applied: a scale someone else set stays until pause or pace changes.
  if (wanted == m_applied) return;
  // The special skill's slow motion keeps its clock; only a pause stops it.
  const float now = Time::timeScale();
  // Say the skill has set 0.1 while m_applied is 1: choosing x2 returns here with m_applied
  // unchanged, so each later frame tries again and 2 takes hold once the scale is back at 1.
  if (wanted > 0 && now > 0 && now < 1 && m_applied != now) return;
  m_applied = wanted;
  Time::setTimeScale(wanted);
}

void PlayControlBehavior::showButtons() {
  const GameMonitor* gm = monitor();
  const bool round = gm && gm->isPlaying() && gm->hasStarted();
  if (pauseButton) pauseButton->setActive(canPause() && !frozen());
  const bool offer = round && !frozen() && (m_speed.offered() || m_speed.idleSpeedUp());
  if (speedButton) speedButton->setActive(offer);
  if (speedLabel && offer) {
    const int shown = static_cast<int>(m_speed.scale());
    // Idle with x1 chosen reads "AUTO x2"; with x3 chosen the idle speed-up adds nothing and the
    // label reads ">> x3".
    speedLabel->text =
        (m_speed.idleSpeedUp() && m_speed.chosen() < 2 ? "AUTO x" : ">> x") + std::to_string(shown);
  }
}
