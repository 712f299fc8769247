#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/AttemptRecorder.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Scene;
class ScreenBehavior;

// Follows the level attempts of a run a person plays (no autoplay bot) as the bot's recorder
// follows the bot's, so that such a run has report lines too, and its replays an end to check:
// an attempt begins once the field is in play with no screen showing, is released once the
// level has started, and takes as many challenges as multipliers above 1. A report line goes
// to reportFile when one is given; nothing is printed.
class AttemptWatch : public Component {
 public:
  // Adds the watch to scene (the game scene) on its own object and returns it.
  static AttemptWatch& install(Scene& scene, std::string reportFile);

  explicit AttemptWatch(std::string reportFile) : m_recorder(std::move(reportFile), false) {}
  void update() override;

  // Called with each finished attempt, in the frame it ended.
  std::function<void(const ReportEntry&)> onAttempt;

 private:
  [[nodiscard]] bool screenShowing();

  AttemptRecorder m_recorder;
  std::vector<Ref<ScreenBehavior>> m_screens;  // found at the first update
  bool m_looked = false;
};
