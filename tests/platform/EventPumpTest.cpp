/*
 * Feeds hand-made SDL events to the event pump and checks what the game sees after a world step:
 * focus and pause callbacks on components, a quit request, and pointer events. No real window
 * input is needed, so order and coordinates are exact.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/render/SdlEventPump.h"
#include "tests/platform/RenderTest.h"

namespace {

// Keeps the callbacks as words in order of arrival, so one comparison checks both which came and
// in what order.
class AppEventLog : public Component {
 public:
  std::vector<std::string> events;
  void onApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
  void onApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
};

SDL_Event windowEvent(Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  return e;
}

TEST_F(RenderTest, WindowEventsBecomeAppEventsAndQuit) {
  AppEventLog& log = scene().createObject("app").addComponent<AppEventLog>();
  for (Uint8 kind :
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
        SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SdlEventPump::handle(world.engine(), windowEvent(kind));
  }
  world.step();
  // The second restore follows no minimise (an un-maximise): no second resume.
  EXPECT_EQ(log.events, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_FALSE(world.engine().quitRequested());
  SdlEventPump::handle(world.engine(), windowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(world.engine().quitRequested());
}

TEST_F(RenderTest, MouseAndTouchBecomePointerEventsInPixelsFromTheBottomLeft) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 60;
  SDL_Event fromTouch = down;
  fromTouch.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: ignored
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 42;
  // SDL gives touches as fractions of the window measured from the top left, so 0.75 down becomes
  // 0.25 of the height from the bottom.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.75f;
  SDL_Event lift = finger;
  lift.type = SDL_FINGERUP;
  for (const SDL_Event& e : {down, fromTouch, finger, lift}) {
    SdlEventPump::handle(world.engine(), e);
  }
  world.step();
  const std::vector<PointerEvent>& events = Input::frameEvents();
  // Four in and four out, but not one for one: the copied touch gives none, and the lifted finger
  // gives two, Up and then Leave.
  ASSERT_EQ(events.size(), 4u);
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
  // Mouse positions are already in pixels, so only y is turned over: 60 from the top is h - 60
  // from the bottom.
  EXPECT_EQ(events[0].position, (Vec2{100, h - 60}));
  EXPECT_EQ(events[1].type, PointerEvent::Type::Down);
  EXPECT_EQ(events[1].position, (Vec2{w * 0.25f, h * 0.25f}));
  EXPECT_EQ(events[2].type, PointerEvent::Type::Up);
  EXPECT_EQ(events[2].pointerId, events[1].pointerId);
  EXPECT_EQ(events[3].type, PointerEvent::Type::Leave);  // a lifted finger is gone
  EXPECT_EQ(events[3].pointerId, events[1].pointerId);
}

}  // namespace
