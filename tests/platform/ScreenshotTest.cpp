/*
 * Checks that a saved screenshot is a complete PNG or no file at all. The fixture draws two
 * sprites into an offscreen frame and works in its own temporary folder, so a test can list
 * exactly what a save left behind. The good case is compared byte for byte with a PNG written by
 * stb; the failing cases check the error text and the folder's contents.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/OffscreenRenderer.h"
#include "tests/platform/RenderTest.h"
#include "tests/support/InChild.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted because a directory iterator gives entries in no set order.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class ScreenshotTest : public RenderTest {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("brickwave-shots-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    orthoCamera();
    out = &offscreen();
    sprite("red", {-3, 0, 0}, {2, 2}, {1, 0, 0});
    sprite("green", {3, 1, 0}, {3, 1}, {0, 1, 0.5f});
    // The frame is drawn in this step, after camera, renderer and sprites are in place; the tests
    // only read it.
    world.step();
  }
  void TearDown() override { fs::remove_all(folder); }

  // What stb's own file writer made of the frame, from the pixels read back top row first.
  std::vector<uint8_t> stbFileBytes() const {
    std::vector<uint8_t> rgba;
    // pixel() counts rows from the bottom and a PNG starts at the top, so y runs from 99 down to
    // 0.
    for (int y = kHeight - 1; y >= 0; --y) {
      for (int x = 0; x < kWidth; ++x) {
        const Color c = out->pixel(x, y);
        for (float channel : {c.r, c.g, c.b, c.a}) rgba.push_back(Color::toByte(channel));
      }
    }
    const fs::path file = folder / "stb.png";
    EXPECT_TRUE(stbi_write_png(file.c_str(), kWidth, kHeight, 4, rgba.data(), kWidth * 4));
    std::vector<uint8_t> bytes = bytesOf(file);
    // Removed so that folder listings show only what saveScreenshot left.
    fs::remove(file);
    return bytes;
  }

  fs::path folder;
  OffscreenRenderer* out = nullptr;
};

TEST_F(ScreenshotTest, APngHoldsTheSameBytesAsStbsFileWriterAndNothingElseIsLeft) {
  const std::vector<uint8_t> expected = stbFileBytes();
  // Guards the comparison below: two empty files would also be equal.
  ASSERT_GT(expected.size(), 100u);
  out->saveScreenshot((folder / "shot.png").string());
  EXPECT_EQ(bytesOf(folder / "shot.png"), expected);
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"shot.png"});
}

// A full disk at once, or midway through the PNG: the shot fails naming the file and the
// reason, and leaves neither an empty nor a cut-off PNG; a shot already there is kept.
TEST_F(ScreenshotTest, AFullDiskFailsTheShotAndLeavesNoPartOfIt) {
  const fs::path shot = folder / "shot.png";
  const fs::path kept = folder / "kept.png";
  out->saveScreenshot(kept.string());
  const std::vector<uint8_t> keptBytes = bytesOf(kept);
  // A limit of 0 fails the first byte; half the size of a good PNG fails in the middle of writing.
  for (const rlim_t limit : {rlim_t{0}, rlim_t{keptBytes.size() / 2}}) {
    for (const fs::path& target : {shot, kept}) {
      // The size limit holds for a whole process, so it is set in a child and does not hit later
      // tests. Exit codes tell the outcomes apart: 0 is the expected error, 2 no limit could be
      // set, 3 a wrong message, 4 no error at all.
      const int status = inChild([&] {
        if (!limitFileSize(limit)) return 2;
        try {
          out->saveScreenshot(target.string());
        } catch (const std::runtime_error& e) {
          const std::string expected =
              "cannot write screenshot \"" + target.string() + "\": File too large";
          return e.what() == expected ? 0 : 3;
        }
        return 4;
      });
      // The exit code means something only if the child ended normally, so this is asserted first.
      ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
      EXPECT_EQ(WEXITSTATUS(status), 0) << "limit " << limit << ", " << target;
      EXPECT_EQ(namesIn(folder), std::vector<std::string>{"kept.png"}) << "limit " << limit;
      EXPECT_EQ(bytesOf(kept), keptBytes);
    }
  }
}

TEST_F(ScreenshotTest, AMissingFolderFailsTheShotNamingTheReason) {
  const std::string path = (folder / "gone" / "shot.png").string();
  try {
    out->saveScreenshot(path);
    ADD_FAILURE() << "no error for a missing folder";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot write screenshot \"" + path + "\": No such file or directory");
  }
}

}  // namespace
