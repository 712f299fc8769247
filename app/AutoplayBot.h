#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AttemptRecorder.h"
#include "app/BotModel.h"
#include "app/HumanSteering.h"
#include "app/ScreenPilot.h"
#include "platform/core/Component.h"

class Scene;

struct AutoplayOptions {
  int levels = 0;                      // attempts to play; 0: no limit
  std::string reportFile;              // one JSON line per attempt; empty: none
  bool printProgress = true;           // one line per attempt on standard output
  bool buyUpgrades = true;             // spend gold on the result screens' level-up rows
  BotModel model = BotModel::Perfect;  // whose hands steer the pad
  uint64_t humanSeed = 1;              // the human-like hands' own random source
};

// The built-in player for headless runs, a component in the game scene. Each frame it
// releases the press it made in the last frame, if any; else the AttemptRecorder follows the
// attempt, then the ScreenPilot answers the screen on top or, with no screen up and the
// field in play, Steering moves the pad. The ScreenPilot's BuyingPolicy picks what it buys.
class AutoplayBot : public Component {
 public:
  // Adds the bot to scene (the game scene) on its own object and returns it.
  static AutoplayBot& install(Scene& scene, AutoplayOptions options);

  explicit AutoplayBot(AutoplayOptions options);
  void update() override;

  // The level budget is spent and the last attempt's result screen shows (its save is
  // written and its "gameOver" sent); the app's loop stops on it.
  [[nodiscard]] bool finished() const;
  [[nodiscard]] const std::vector<ReportEntry>& attempts() const { return m_recorder.attempts(); }
  // A reward feature paid this before the bot came (the menu's daily reward); it goes into the
  // next report line.
  void noteReward(const std::string& feature, const RewardPaid& paid) {
    m_recorder.noteReward(feature, paid);
  }
  // Called with each finished attempt (after it is written and printed).
  std::function<void(const ReportEntry&)> onAttempt;

 private:
  [[nodiscard]] bool resultShown() const;

  int m_levels;
  AttemptRecorder m_recorder;
  ScreenPilot m_pilot;
  std::optional<HumanSteering> m_human;
};
