/*
 * Drives a video player through frames of chosen length and checks its clock, its end callback and
 * the texture it puts on an image. The clips are built in memory, so no video file is read. A call
 * of play() between frames counts the whole next frame, while one made during a frame counts from
 * the frame after.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/UIImage.h"
#include "tests/platform/ServicesFixture.h"

namespace {

VideoClip timed(const char* name, double length) {
  VideoClip c;
  c.name = name;
  c.length = length;
  return c;
}

class VideoPlayerTest : public ServicesFixture {
 protected:
  // The base fixture's world is constructed before this member, so the player already exists when
  // SetUp runs.
  VideoPlayer& player = world.scene().createObject("vid").addComponent<VideoPlayer>();
  int finished = 0;
  void SetUp() override {
    ServicesFixture::SetUp();
    player.setClip(timed("promo", 1.0));
    player.setFinishedCallback([this](VideoPlayer&) { ++finished; });
  }
};

TEST_F(VideoPlayerTest, PlaysInRealTimeAndReportsTheEndOnce) {
  Time::setTimeScale(0);  // a paused game does not hold the video
  player.play();
  world.step(1, 0.5f);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_DOUBLE_EQ(player.time(), 0.5);
  world.step(1, 0.6f);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(finished, 1);
  world.step(5, 1.0f);
  EXPECT_EQ(finished, 1);
  // The time scale is shared state and must be put back for later tests.
  Time::setTimeScale(1);
}

TEST_F(VideoPlayerTest, LoopingStartsOverAndStopEndsSilently) {
  player.setLooping(true);
  player.play();
  world.step();
  // Five frames of 0.5 s make 2.5 s, which passes the end of a one-second clip twice.
  world.step(5, 0.5f);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(player.isPlaying());
  player.stop();
  world.step(5, 0.5f);
  EXPECT_EQ(finished, 2);
  player.setClip(timed("empty", 0));
  player.play();
  EXPECT_FALSE(player.isPlaying()) << "a clip without length does not play";
}

TEST_F(VideoPlayerTest, PlayFromAnEarlierUpdateStartsCountingInTheNextFrame) {
  struct Starter : Component {
    Ref<VideoPlayer> target;
    void update() override {
      if (target && !target->isPlaying()) target->play();
    }
  };
  // Creating the starter before the player puts its update first in the frame. Had the starting
  // frame counted, the clock would read 0.25 and then 0.5.
  auto& starter = world.scene().createObject("starter").addComponent<Starter>();
  auto& later = world.scene().createObject("vid2").addComponent<VideoPlayer>();
  later.setClip(timed("promo", 1.0));
  starter.target = later;
  world.step(1, 0.25f);
  EXPECT_TRUE(later.isPlaying());
  EXPECT_DOUBLE_EQ(later.time(), 0.0);
  world.step(1, 0.25f);
  EXPECT_DOUBLE_EQ(later.time(), 0.25);
}

// Four frames at 4 a second (ids 11 to 14): the image shows the frame due, the
// last one after the end, and the first again when a loop starts over.
TEST_F(VideoPlayerTest, DrawsTheFrameDueOnItsScreen) {
  UIImage& image = world.scene().createObject("screen").addComponent<UIImage>();
  VideoClip clip = timed("frames", 1.0);
  clip.fps = 4;
  clip.frames = {11, 12, 13, 14};
  player.screen = image;
  player.setClip(clip);
  player.play();
  EXPECT_EQ(image.texture, 11u) << "the first frame shows at play";
  world.step();
  // The times add up to 0.3, 0.55, 0.85 and 1.35 s; times 4 and rounded down that is frame 1, 2, 3
  // and then past the end. The plain step before them must stay short enough not to cross a frame
  // boundary.
  const struct {
    float step;
    uint32_t shown;
  } steps[] = {{0.3f, 12}, {0.25f, 13}, {0.3f, 14}, {0.5f, 14}};
  for (const auto& s : steps) {
    world.step(1, s.step);
    EXPECT_EQ(image.texture, s.shown) << "at " << player.time() << " s";
  }
  player.setLooping(true);
  player.play();
  world.step();
  // 1.1 s wraps to 0.1 s, which is frame 0 again.
  world.step(1, 1.1f);
  EXPECT_EQ(image.texture, 11u) << "a loop starts over at the first frame";
}

}  // namespace
