/*
 * Sets up the display, the frame rate and analytics, then runs the splash as a frame task that
 * ends by loading the menu.
 */
#include "menus/LogoScreen.h"

#include "menus/Fading.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"

int LogoScreen::reducedSize(int size) {
  // size / 1.6 is size * 5 / 8; whole numbers keep the rounding exact.
  const int64_t fifths = static_cast<int64_t>(size) * 5;
  // Adding 7 rounds a positive size up: 1081 * 5 is 5405, and 5412 / 8 gives 676. For zero or
  // less, integer division truncates towards zero, which already rounds up.
  return static_cast<int>(fifths > 0 ? (fifths + 7) / 8 : fifths / 8);
}

void LogoScreen::start() {
  Screen::setResolution(reducedSize(Screen::width()), reducedSize(Screen::height()), true);
  Time::setTargetFrameRate(kFrameRate);
  Services::analytics().initializeSdk();
  startTask(splash());
}

FrameTask LogoScreen::splash() {
  co_await waitSeconds(kSplashSeconds);
  Fading* fader = Fading::find(scene());
  const float fadeTime = fader ? fader->BeginFade(1) : 0;
  co_await waitSeconds(fadeTime);
  Engine::current().loadScene(kMenuScene);
}
