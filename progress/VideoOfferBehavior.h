#pragma once
#include "platform/core/Ref.h"
#include "platform/services/AdService.h"
#include "play/control/ScreenBehavior.h"

class UILabel;

// A screen that offers a reward for a rewarded video. Its watch button (showAd) asks for the
// video; one watched to the end pays the screen's reward and closes the screen, while the
// screen still takes a reward; one not ready, failed or skipped changes nothing but the
// notice, which tells the player why nothing happened. Each result writes its log line.
class VideoOfferBehavior : public ScreenBehavior {
 public:
  static constexpr const char* kNoVideo = "No video available right now";
  static constexpr const char* kNoReward = "The video did not finish: no reward";

  Ref<UILabel> txtNotice;  // empty while there is nothing to tell; may be absent

  void show() override;
  // The watch button.
  void showAd();
  void HandleShowResult(ShowResult result);
  // A video was asked for and has not reported back yet.
  [[nodiscard]] bool isVideoPending() const { return m_pending; }

 protected:
  // Whether a finished video pays now; by default every finished video does.
  [[nodiscard]] virtual bool takesReward() const { return true; }
  virtual void payReward() = 0;

 private:
  void tell(const char* text);

  bool m_pending = false;
};
