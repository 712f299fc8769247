#pragma once
#include <functional>
#include <string>

#include "app/RewardPaid.h"

class AttemptRecorder;
class ResultScreenBehavior;
class SceneObject;
class PiggyBankPanelBehavior;
class VipPanelBehavior;
class WheelOfFortunePanelBehavior;

// The bot's way with the reward screens. From a result screen it opens the VIP screen when
// the bundle is due, the piggy bank when gold is hoarded and the wheel when a ticket is left;
// there it collects the bundle, claims the hoard through the video (plainly when no video
// ends), spins until the tickets are gone, and closes the screen. What each paid (the rise of
// the record's currencies and items) goes to the AttemptRecorder under "vip", "piggy" and
// "wheel".
class RewardCollector {
 public:
  // Frames between two presses on a reward screen, and how long a video may take.
  static constexpr int kPressEvery = 40;
  static constexpr int kVideoPatienceFrames = 900;

  // A pointer press on the named button under root; false when there is none.
  using Press = std::function<bool(const SceneObject& root, const char* button)>;

  // The button of the result screen that opens a reward screen now; null when none is due.
  [[nodiscard]] static const char* dueButton(const ResultScreenBehavior& screen);
  // Whether screen is one of the reward screens.
  [[nodiscard]] static bool handles(const SceneObject& screen);

  // A reward screen came up: its visit starts afresh.
  void restart();
  // One frame of answering screen, waited frames after it settled.
  void answer(SceneObject& screen, int waited, AttemptRecorder& attempts, const Press& press);

 private:
  // The record's currencies and items when a payment began.
  void begin(const char* feature);
  void end(AttemptRecorder& attempts);
  [[nodiscard]] bool measuring() const { return m_feature != nullptr; }

  void answerWheel(const WheelOfFortunePanelBehavior& wheel, int waited, AttemptRecorder& attempts,
                   const Press& press);
  void answerPiggyBank(const PiggyBankPanelBehavior& piggy, int waited, AttemptRecorder& attempts,
                       const Press& press);
  void answerVip(const VipPanelBehavior& vip, int waited, AttemptRecorder& attempts,
                 const Press& press);

  const char* m_feature = nullptr;  // the payment being measured
  RewardPaid m_before;
  bool m_busySeen = false;  // the measured payment has begun (the wheel turned)
  int m_videoAskedAt = -1;  // frame of this visit the video was asked for
};
