#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ReportEntry.h"
#include "app/ReportWriter.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "record/SkillType.h"

class Scene;
class GameMonitor;
class ResultScreenBehavior;
class SceneObject;

struct AutoplayOptions {
  int levels = 0;             // attempts to play; 0: no limit
  std::string reportFile;     // one JSON line per attempt; empty: none
  bool printProgress = true;  // one line per attempt on standard output
  bool buyUpgrades = true;    // spend gold on the result screens' level-up rows
};

// The built-in player for headless runs. It sits in the game scene as a component and,
// once per frame, either answers the screen on top (the stage panel, the continue offer,
// the item reward panel, the result screens and their dialogs) by pressing its buttons, or
// plays: it steers the pointer to where the lowest descending ball above the pad will cross
// the pad's height (wall reflections included) and releases the touch to start a level.
// Every press is a pointer press and release in the middle of the button's rectangle,
// through Input::inject*, so the bot drives exactly what a player's pointer drives.
class AutoplayBot : public Component {
 public:
  // Adds the bot to scene (the game scene) on its own object and returns it.
  static AutoplayBot& install(Scene& scene, AutoplayOptions options);

  explicit AutoplayBot(AutoplayOptions options);
  void update() override;

  // The level budget is spent; the app's loop stops on it.
  [[nodiscard]] bool finished() const;
  [[nodiscard]] const std::vector<ReportEntry>& attempts() const { return m_attempts; }
  // Called with each finished attempt (after it is written and printed).
  std::function<void(const ReportEntry&)> onAttempt;

  // Where a ball at pos moving with vel (vel.y < 0) crosses height y, reflected
  // between the walls at left and right; empty when it is not descending.
  [[nodiscard]] static std::optional<float> predictCrossingX(Vec2 pos, Vec2 vel, float y,
                                                             float left, float right);

  // The pad's reach for the ball's centre: inner wall faces less the ball radius.
  static constexpr float kFieldLeft = -1.82f;
  static constexpr float kFieldRight = 1.82f;
  static constexpr float kPadY = -0.1f;
  static constexpr float kContactRise = 0.13f;  // pad half height plus ball radius
  // A screen is read this long before the bot presses anything on it (its show animation
  // has run out by then), and a press that changed nothing is tried again after as long.
  static constexpr int kSettleFrames = 40;
  // How long the bot waits for a video it asked for before it declines the offer.
  static constexpr int kVideoPatienceFrames = 900;
  // Every so many result screens the bot goes on through the stage panel, and every so many
  // stage panels with challenges it takes them.
  static constexpr int kStagesEvery = 4;
  static constexpr int kChallengesEvery = 2;

 private:
  // What the bot does about the screen on top; a screen it knows nothing of is waited out.
  enum class Answer { Wait, Press, Done };

  void watchAttempt(GameMonitor& gm);
  void beginAttempt(GameMonitor& gm);
  void finishAttempt(GameMonitor& gm);
  // The screen that takes the pointer now, top first; null while the field is in play.
  [[nodiscard]] SceneObject* screenOnTop();
  void answer(SceneObject& screen);
  void answerVideoOffer(SceneObject& screen);
  void answerResultScreen(ResultScreenBehavior& screen, const char* goOn);
  void answerStagePanel(SceneObject& screen);
  // Presses the next level-up row the gold still pays for; false once none is left.
  bool buyNextLevel(ResultScreenBehavior& screen);
  // A pointer press on the named button under root, released in the next frame.
  bool press(SceneObject& root, const std::string& button);
  void press(const SceneObject& button);
  void steer(GameMonitor& gm);
  // Moves the pointer over world and returns where that is on the screen.
  std::optional<Vec2> pointAt(GameMonitor& gm, Vec3 world);
  [[nodiscard]] std::optional<float> targetX(GameMonitor& gm) const;

  AutoplayOptions m_options;
  ReportWriter m_writer;
  std::vector<ReportEntry> m_attempts;

  // The attempt being played.
  bool m_inAttempt = false;
  bool m_released = false;
  int m_frames = 0;
  int m_maxBalls = 0;
  double m_goldAtStart = 0;
  int m_level = 0;
  bool m_continued = false;
  int m_challenges = 0;  // taken in the stage panel for this attempt

  // The screens the bot knows, top first, found once; and the one being answered.
  std::vector<Ref<SceneObject>> m_screenObjects;
  Ref<SceneObject> m_screen;
  int m_screenFrames = 0;
  int m_presses = 0;
  std::optional<Vec2> m_releaseAt;  // a press waiting for its release
  bool m_offerUp = false;           // the continue offer showed this frame

  // Buying on a result screen: skills still to try, and the level before the last press.
  std::deque<SkillType> m_toBuy;
  std::optional<std::pair<SkillType, int>> m_lastBuy;

  int m_resultScreens = 0;
  int m_challengePanels = 0;
};
