#pragma once
#include <optional>
#include <vector>

#include "app/BuyingPolicy.h"
#include "app/RewardCollector.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class AttemptRecorder;
class ResultScreenBehavior;
class Scene;
class SceneObject;

// The bot's hands on the game's screens. It finds the screen on top among the ones it knows
// and answers it: the stage panel's start (now and then with a challenge taken), the result
// screens' reward screens when one is due (as the RewardCollector answers them), their
// level-up rows (as the buying policy chooses) and their way on, the video offers' watch
// button (declined when no video ends), each dialog's closing button. Every press is
// a pointer press in the middle of the button's rectangle through Input::inject*, released
// in the next frame, so the bot drives exactly what a player's pointer drives.
class ScreenPilot {
 public:
  // A screen is read this long before the pilot presses anything on it (its show animation
  // has run out by then), and a press that changed nothing is tried again after as long.
  static constexpr int kSettleFrames = 40;
  // How long the pilot waits for a video it asked for before it declines the offer.
  static constexpr int kVideoPatienceFrames = 900;
  // Every so many result screens the pilot goes on through the stage panel, and every so
  // many stage panels with challenges it takes one.
  static constexpr int kStagesEvery = 4;
  static constexpr int kChallengesEvery = 2;
  // Reward screens opened from one result screen at most; a button that opens nothing is
  // not pressed for ever.
  static constexpr int kMaxRewardAsks = 6;

  // buyUpgrades: spend gold on the result screens' level-up rows.
  explicit ScreenPilot(bool buyUpgrades) : m_buyUpgrades(buyUpgrades) {}

  // The known screen that is up and comes first in the pilot's order (dialogs before the
  // screens they open over); null while the field is in play. The screens are found in
  // scene at the first call and held weakly.
  [[nodiscard]] SceneObject* topScreen(const Scene& scene);
  // One frame of answering screen, which topScreen returned this frame. attempts hears how
  // many challenges were taken when the stage panel starts a level.
  void answer(SceneObject& screen, AttemptRecorder& attempts);
  // No screen is up: the next one is read afresh, even if it is the last one again.
  void fieldInPlay() { m_screen = {}; }
  // Releases the press made in the last frame; false when none was waiting.
  bool releasePress();

 private:
  void answerDialog(SceneObject& screen, const char* close);
  void answerVideoOffer(SceneObject& screen);
  void answerResultScreen(ResultScreenBehavior& screen, const char* goOn);
  void answerStagePanel(SceneObject& screen, AttemptRecorder& attempts);
  // Presses the level-up row the policy picks; false once it picks none.
  bool buyNextLevel(const ResultScreenBehavior& screen);
  // A pointer press on the named button under root; false when there is none.
  bool press(const SceneObject& root, const char* button);
  void press(const SceneObject& button);

  bool m_buyUpgrades;
  BuyingPolicy m_policy;
  std::vector<Ref<SceneObject>> m_screens;  // the known screens, in the pilot's order
  Ref<SceneObject> m_screen;                // the one being answered
  int m_screenFrames = 0;
  int m_presses = 0;
  std::optional<Vec2> m_releaseAt;  // a press waiting for its release
  int m_resultScreens = 0;
  int m_challengePanels = 0;
  RewardCollector m_rewards;
  int m_rewardAsks = 0;  // reward screens asked for on this result screen
};
