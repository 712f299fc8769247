#pragma once
#include <string>

#include "play/ScreenBehavior.h"

// The prompt that asks the player to rate the game. Answering it always hides it; rating
// now or never clears the record's willAskForRate for good (and saves), later keeps it.
// Without an animator it never shows.
class RateUsDialogBehavior : public ScreenBehavior {
 public:
  std::string storeLink;  // the game's own store page (a setting of the build)

  void show() override;
  void rateNow();
  void rateLater();
  void neverRate();
};
