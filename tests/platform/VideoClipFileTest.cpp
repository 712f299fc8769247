#include <gtest/gtest.h>

#include <string>

#include "platform/core/ContentFolder.h"
#include "platform/services/VideoClipFile.h"
#include "platform/services/VideoPlayer.h"

namespace {

// A 2 x 2 clip at 5 frames a second with a palette of red and blue: frame 0 is red on
// top and blue below, frame 1 all blue.
std::string tinyClip() {
  std::string b = "BWV1";
  // Braces pick the initializer-list constructor, which keeps the zero bytes and makes {3, 1}
  // below two bytes rather than three copies of one character.
  b += std::string{2, 0, 2, 0, 2, 0, 5, 1};
  b += std::string{'\xff', 0, 0, 0, 0, '\xff'};
  // A run is its length less one, then a palette index: 1, 0 is two red pixels, 1, 1 two blue ones
  // and 3, 1 four blue ones.
  b += std::string{1, 0, 1, 1};
  b += std::string{3, 1};
  return b;
}

TEST(VideoClipFileTest, DecodesFramesBottomRowFirst) {
  const VideoClipFile::Frames f = VideoClipFile::decode(tinyClip(), "tiny.bwv");
  EXPECT_EQ(f.width, 2);
  EXPECT_EQ(f.height, 2);
  EXPECT_EQ(f.fps, 5);
  ASSERT_EQ(f.images.size(), 2u);
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  const Color first[] = {blue, blue, red, red};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(f.images[0][i], first[i]) << "pixel " << i;
    EXPECT_EQ(f.images[1][i], blue) << "pixel " << i;
  }
}

// Each damaged file is refused with the file's name and what is wrong with it.
TEST(VideoClipFileTest, DamagedFilesAreRefusedSayingWhy) {
  const std::string good = tinyClip();
  auto with = [&](size_t at, char byte) {
    std::string b = good;
    b[at] = byte;
    return b;
  };
  // The palette takes bytes 12 to 17, frame 0 bytes 18 to 21 and frame 1 the last two. With 3 at
  // byte 20 the second run is four pixels long but starts at pixel 2 of a four-pixel frame.
  const struct {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"GIF89a", "does not start with BWV1"},
      {good.substr(0, 7), "ends inside the height"},
      {with(4, 0), "width is 0"},
      {with(8, 0), "frame count is 0"},
      {with(10, 0), "frame rate is 0"},
      {good.substr(0, 15), "ends inside the palette"},
      {with(19, 2), "colour 2 of a palette of 2"},
      {with(20, 3), "crosses the end of frame 0"},
      {good.substr(0, good.size() - 2), "ends inside the frame data"},
      {good + "x", "1 bytes after the last frame"},
  };
  for (const auto& c : cases) {
    try {
      (void)VideoClipFile::decode(c.bytes, "promo.bwv");
      ADD_FAILURE() << c.says << ": accepted";
    } catch (const VideoClipError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("promo.bwv: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

// A clip whose sides and frame count are each within their limits but whose frames together
// are not (512 x 512 x 600 took 3 GB) is refused from its header, before any frame is made.
TEST(VideoClipFileTest, AClipOverThePixelBudgetIsRefusedBeforeAnyFrameIsMade) {
  std::string b = "BWV1";
  b += std::string{0, 2, 0, 2, 88, 2, 10, 0};  // 512 x 512, 600 frames, 10 fps, one colour
  b += std::string{0, 0, 0};
  try {
    (void)VideoClipFile::decode(b, "big.bwv");
    ADD_FAILURE() << "a 512 x 512 x 600 clip was decoded";
  } catch (const VideoClipError& e) {
    EXPECT_EQ(std::string(e.what()),
              "big.bwv: holds 157286400 pixels in all (512x512, 600 frames), more than 4194304");
  }
}

TEST(VideoClipFileTest, TheShippedClipsLoadAsTexturesOfAFewSeconds) {
  for (const char* file : {"clips/first_app.bwv", "clips/second_app.bwv"}) {
    const VideoClip clip = VideoClipFile::load(ContentFolder::file(file));
    EXPECT_FALSE(clip.frames.empty()) << file;
    EXPECT_GT(clip.length, 1) << file;
    EXPECT_LT(clip.length, 10) << file;
    EXPECT_DOUBLE_EQ(clip.length, static_cast<double>(clip.frames.size()) / clip.fps) << file;
  }
  EXPECT_THROW((void)VideoClipFile::load(ContentFolder::file("clips/none.bwv")), VideoClipError);
}

}  // namespace
