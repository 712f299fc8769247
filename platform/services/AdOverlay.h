#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/AdService.h"
#include "platform/services/StandInAdService.h"

class RectTransform;
class Scene;
class UILabel;

// The stand-in's rewarded video, shown in the game: a full-screen canvas above every
// other one that takes all pointer input, a placeholder "video", a countdown and a
// skip button. The countdown runs on unscaled time (a paused game does not hold it);
// at zero the video reports Finished, the skip button reports Skipped, and either
// closes the overlay. An overlay destroyed any other way (a scene change) reports
// Skipped. The result goes to close exactly once.
class AdOverlay final : public Component {
 public:
  static constexpr int kSortingOrder = 10000;
  static constexpr const char* kObjectName = "AdOverlay";

  // Builds the overlay in scene and starts the countdown. It is titled as an advertisement;
  // the placement is the service's business and is not shown.
  static AdOverlay& open(Scene& scene, const std::string& placement, double seconds,
                         std::function<void(ShowResult)> close);
  // A presenter for StandInAdService that opens the overlay in the current engine
  // scene; with no scene to show it in, the video fails.
  [[nodiscard]] static StandInAdService::Presenter presenter();

  // What the skip button does.
  void skip() { finish(ShowResult::Skipped); }
  // Seconds left on the countdown.
  [[nodiscard]] double remaining() const { return m_remaining; }

  void update() override;
  void onDestroy() override;

 private:
  void build();
  void finish(ShowResult result);
  [[nodiscard]] std::string countdownText() const;

  void showProgress();

  std::function<void(ShowResult)> m_close;
  double m_length = 0;
  double m_remaining = 0;
  Ref<UILabel> m_countdown;
  Ref<RectTransform> m_progress;
};
