#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/RewardPaid.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class CrossPromotionVideo;
class DailyRewardPanelBehavior;
class Scene;

// The autoplay bot's hands in the menu scene: it collects the daily reward when the panel is
// up, tells onReward what the collection paid, then presses play. Presses are pointer presses
// in the middle of the button, released in the next frame, as the game's bot presses.
class MenuBot : public Component {
 public:
  static constexpr int kSettleFrames = 40;      // a screen is read this long before a press
  static constexpr int kPlayRetryFrames = 240;  // a play press that left the menu up is repeated

  // Adds the bot to scene (the menu scene) on its own object and returns it.
  static MenuBot& install(Scene& scene);

  // Called once the daily reward is collected, with "daily" and what it paid.
  std::function<void(const std::string&, const RewardPaid&)> onReward;

  void update() override;

 private:
  void answerDailyReward();
  // A pointer press on the active button of that name; nothing when there is none.
  void press(const char* button);

  Ref<DailyRewardPanelBehavior> m_daily;
  Ref<CrossPromotionVideo> m_cross;  // the menu's cross-promotion panel, closed when it shows
  bool m_looked = false;
  std::optional<RewardPaid> m_before;  // the record as the daily panel found it
  std::optional<Vec2> m_releaseAt;
  int m_frames = 0;  // on the daily panel, or on the menu once it is gone
};
