/*
 * Checks that display options survive a write and a reload, and that parsing reports bad lines by
 * file name and line number while keeping the good ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/DataFolder.h"
#include "play/field/DisplayOptions.h"

namespace {

TEST(DisplayOptionsTest, WrittenOptionsComeBackAndBadLinesAreNamedAndSkipped) {
  DataFolder::setPath(::testing::TempDir() + "brickwave_display_options");
  // A file left by an earlier run would hide the defaults that the first load must give.
  std::filesystem::remove(DataFolder::file(DisplayOptions::kFileName));
  DisplayOptions::load();
  EXPECT_EQ(DisplayOptions::current(), DisplayOptions());
  DisplayOptions o;
  o.largeText = true;
  o.autoSpeedUp = false;
  EXPECT_EQ(DisplayOptions::set(o), "");
  // Resets the options in memory, so that the next load can match only by reading the file.
  DisplayOptions::use(DisplayOptions());
  DisplayOptions::load();
  EXPECT_EQ(DisplayOptions::current(), o);
  EXPECT_FALSE(std::filesystem::exists(DataFolder::file(DisplayOptions::kFileName) + ".tmp"));

  std::string errors;
  const DisplayOptions parsed = DisplayOptions::parse(
      "# comment\nlargeText = on\nsize=big\nfastForward=maybe\nautoSpeedUp\n", "f.txt", &errors);
  EXPECT_TRUE(parsed.largeText);
  // The refused "maybe" leaves this option on.
  EXPECT_TRUE(parsed.fastForward);
  EXPECT_EQ(errors,
            "f.txt:3: unknown option \"size\"\n"
            "f.txt:4: option \"fastForward\" must be on or off, found \"maybe\"\n"
            "f.txt:5: expected key=value, found \"autoSpeedUp\"\n");
  DisplayOptions::use(DisplayOptions());
  DataFolder::setPath("");
}

}  // namespace
