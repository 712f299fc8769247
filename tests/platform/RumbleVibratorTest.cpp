/*
 * Tests the controller vibrator against a virtual SDL gamepad whose rumble callback writes the
 * strengths into a list. A test plugs in a pad with or without a motor, calls the vibrator, and
 * checks how many rumbles arrived and how strong they were.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/services/SdlRumbleVibrator.h"

namespace {

// A virtual gamepad that records every rumble SDL asks of it.
class RumbleVibratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override {
    // The pad is detached while the subsystem still runs and before the list its callback writes
    // to is destroyed. A negative id means nothing was plugged in.
    if (m_device >= 0) SDL_JoystickDetachVirtual(m_device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // Plugs in a gamepad, with or without a motor.
  void plugIn(bool withMotor) {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "test pad";
    d.userdata = &rumbles;
    if (withMotor) {
      // SDL wants a plain function pointer, so the lambda captures nothing and gets the list
      // through userdata. Returning 0 reports success.
      d.Rumble = [](void* log, uint16_t low, uint16_t high) {
        static_cast<std::vector<std::pair<uint16_t, uint16_t>>*>(log)->emplace_back(low, high);
        return 0;
      };
    }
    m_device = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(m_device, 0) << SDL_GetError();
  }

  std::vector<std::pair<uint16_t, uint16_t>> rumbles;

 private:
  int m_device = -1;
};

TEST_F(RumbleVibratorTest, WithoutAControllerThatRumblesNothingHappens) {
  SdlRumbleVibrator none;
  EXPECT_FALSE(none.hasVibrator());
  none.vibrate(100);
  plugIn(false);
  SdlRumbleVibrator motorless;
  EXPECT_FALSE(motorless.hasVibrator());
  motorless.vibrate(100);
  motorless.cancel();
  EXPECT_TRUE(rumbles.empty());
}

TEST_F(RumbleVibratorTest, AControllerPluggedInLaterRumblesAndCancelStopsIt) {
  SdlRumbleVibrator v;
  // The vibrator exists before the pad does, so it must look for controllers when asked and not
  // only when constructed.
  EXPECT_FALSE(v.hasVibrator());
  plugIn(true);
  EXPECT_TRUE(v.hasVibrator());
  v.vibrate(120);
  ASSERT_EQ(rumbles.size(), 1u);
  EXPECT_GT(rumbles[0].first, 0);
  EXPECT_GT(rumbles[0].second, 0);
  v.cancel();
  ASSERT_EQ(rumbles.size(), 2u);
  // Cancelling arrives at the pad as a rumble of zero strength on both motors.
  EXPECT_EQ(rumbles[1], (std::pair<uint16_t, uint16_t>{0, 0}));
  const long pattern[] = {0, 50, 30, 50};
  v.vibrate(pattern, -1);
  EXPECT_EQ(rumbles.size(), 3u) << "a pattern buzzes once";
  v.vibrate(0);
  EXPECT_EQ(rumbles.size(), 3u) << "a buzz of no length is none";
}

}  // namespace
