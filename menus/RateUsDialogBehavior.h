#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "play/control/ScreenBehavior.h"

class SceneObject;
class UILabel;

// The prompt that asks the player to rate the game. Rating now opens the store page, clears
// the record's willAskForRate for good (and saves) and thanks the player, whose OK (btnThanks)
// hides it; never clears the flag too and hides it; later hides it and makes the prompt wait
// ten result screens (RatingPromptSettings). Without an animator it never shows.
class RateUsDialogBehavior : public ScreenBehavior {
 public:
  static constexpr const char* kThanksTitle = "THANK YOU!";
  static constexpr const char* kThanksText = "Thanks for rating Brickwave!";

  std::string storeLink;  // the game's own store page (a setting of the build)
  Ref<UILabel> txtTitle;
  Ref<UILabel> txtText;
  std::vector<Ref<SceneObject>> answerButtons;  // rate now, later, never
  Ref<SceneObject> btnThanks;

  void show() override;
  void rateNow();
  void rateLater();
  void neverRate();

 private:
  // The question with its answers, or the thanks with its OK.
  void showQuestion(bool question);

  std::string m_title;
  std::string m_text;
};
