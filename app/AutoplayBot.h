#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ReportEntry.h"
#include "app/ReportWriter.h"
#include "platform/Component.h"
#include "platform/Vector.h"

class Scene;
class GameMonitor;

struct AutoplayOptions {
  int levels = 0;             // attempts to play; 0: no limit
  std::string reportFile;     // one JSON line per attempt; empty: none
  bool printProgress = true;  // one line per attempt on standard output
  bool buyUpgrades = true;    // spend gold on skill levels between attempts
};

// The built-in player for headless runs. It sits in the game scene as a component and,
// once per frame, steers the pointer to where the lowest descending ball above the pad will
// cross the pad's height (wall reflections included), releases the touch to start a level,
// records each finished attempt, spends its gold on skill levels through the scene's upgrade
// rows, and plays on with the next level or a restart.
// Input goes through Input::inject*, in screen pixels via the game camera, so the bot
// drives exactly what a player's pointer drives.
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
  static constexpr int kFramesBeforeNext = 30;

 private:
  void steer(GameMonitor& gm);
  void watchAttempt(GameMonitor& gm);
  void finishAttempt(GameMonitor& gm);
  void buyUpgrades();
  // Presses the stage panel's start button while the panel shows; true while it shows.
  bool closeStagePanel(GameMonitor& gm);
  void pointAt(GameMonitor& gm, Vec3 world);
  [[nodiscard]] std::optional<float> targetX(GameMonitor& gm) const;

  AutoplayOptions m_options;
  ReportWriter m_writer;
  std::vector<ReportEntry> m_attempts;
  bool m_inAttempt = false;
  bool m_released = false;
  int m_frames = 0;
  int m_maxBalls = 0;
  int m_waitFrames = 0;
  double m_goldAtStart = 0;
  int m_level = 0;
};
