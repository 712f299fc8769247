#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "play/control/PlaySpeed.h"

class GameMonitor;
class ScreenBehavior;
class UILabel;

// Pause and pace of a level in play. Pausing (the HUD's pause button, Esc, P or Space, the
// window losing focus or the app going to the background) sets the time scale to 0 and shows the
// pause panel (resume, restart, options); the skill panel, the upgrade menu and the options screen
// freeze play the same way while they show. Outside a pause the time scale is the round's
// PlaySpeed, 1 outside a round; it is set when that changes, so a scale set elsewhere holds until
// then. The controller's per-frame step asks frozen() and does nothing while it holds.
class PlayControlBehavior : public Component {
 public:
  void awake() override;
  void start() override;
  void update() override;
  void onApplicationFocus(bool focused) override;
  void onApplicationPause(bool paused) override;

  // A level is on the field and no stage panel or result screen is up.
  [[nodiscard]] bool canPause() const;
  void pause();
  void resume();
  void restart();
  void showOptions();
  // The fast-forward button: x1, x2, x3, x1.
  void cycleSpeed();
  // A ball hit a breakable block.
  void blockHit();

  [[nodiscard]] bool paused() const { return m_paused; }
  // Paused, or a screen that freezes play shows.
  [[nodiscard]] bool frozen() const;
  [[nodiscard]] const PlaySpeed& speed() const { return m_speed; }

  Ref<ScreenBehavior> pausePanel;
  // Screens besides the controller's upgrade menu and options screen that freeze play.
  std::vector<Ref<ScreenBehavior>> freezingScreens;
  Ref<SceneObject> pauseButton;
  Ref<SceneObject> speedButton;
  Ref<UILabel> speedLabel;

 private:
  [[nodiscard]] const GameMonitor* monitor() const;
  [[nodiscard]] bool screenFreezes() const;
  void applyTimeScale();
  void showButtons();

  PlaySpeed m_speed;
  bool m_paused = false;
  bool m_wasStarted = false;
  float m_applied = 1;  // the time scale this component set last
};
