#include <gtest/gtest.h>

#include "menus/LogoScreen.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(LogoScreenTest, ReducedSizeIsTheSizeOverOnePointSixRoundedUp) {
  const struct {
    int size, reduced;
  } cases[] = {{1080, 675}, {1081, 676}, {1920, 1200}, {1921, 1201}, {540, 338}, {1, 1}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(LogoScreen::reducedSize(c.size), c.reduced) << c.size;
}

// The first frame sets the display up and starts analytics; the splash then waits its 2 s
// and, with no fader in the scene, loads the menu at once.
TEST(LogoScreenTest, FirstFrameSetsTheDisplayUpAndTheSplashLeadsToTheMenu) {
  Services::reset();
  TestWorld world;
  int menus = 0;
  world.engine().registerScene(LogoScreen::kMenuScene, [&](Scene&) { ++menus; });
  Time::setTargetFrameRate(30);
  world.scene().createObject("LogoScreen").addComponent<LogoScreen>();
  world.step();
  const Screen::Resolution r = Screen::requestedResolution();
  EXPECT_EQ(r.width, LogoScreen::reducedSize(Screen::width()));
  EXPECT_EQ(r.height, LogoScreen::reducedSize(Screen::height()));
  EXPECT_TRUE(r.fullScreen);
  EXPECT_EQ(Time::targetFrameRate(), 60);
  EXPECT_TRUE(Services::analytics().isSdkInitialized());
  world.step(110);
  EXPECT_EQ(menus, 0);
  world.step(15);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(world.scene().name(), LogoScreen::kMenuScene);
  Services::reset();
}

}  // namespace
