#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/DataFolder.h"
#include "record/RatingPromptSettings.h"
#include "tests/record/TempDataFolder.h"

namespace {

// Result screens in order, each a victory (V), a defeat (D) or a victory whose prompt the
// player answers "later" (L); the screens on which the prompt asks.
TEST(RatingPromptSettingsTest, ThePromptAsksOnVictoriesFromTheThirdAndWaitsTenScreensAfterLater) {
  // In the sixth row "later" falls on screen 3, screens 4 to 13 stay silent though 13 is a
  // victory, and 14 asks. Defeats count towards the wait.
  const struct {
    const char* screens;
    const char* asks;  // '1' where the prompt asks
  } cases[] = {
      {"VV", "00"},
      {"VVV", "001"},
      {"DDDVV", "00000"},
      {"VDVDV", "00001"},
      {"VVVV", "0011"},
      {"VVLDDDDDDDDDVV", "00100000000001"},
      {"VVLVVVVVVVVVVV", "00100000000001"},
  };
  for (const auto& c : cases) {
    RatingPromptSettings s;
    std::string asked;
    for (const char* p = c.screens; *p; ++p) {
      const bool ask = s.resultShown(*p != 'D', true);
      asked += ask ? '1' : '0';
      if (ask && *p == 'L') s.later();
    }
    EXPECT_EQ(asked, c.asks) << c.screens;
  }
  RatingPromptSettings never;
  // Well past the third victory, so only the cleared flag can keep the prompt silent.
  never.victories = 5;
  EXPECT_FALSE(never.resultShown(true, false)) << "willAskForRate cleared";
}

TEST(RatingPromptSettingsTest, TheCountersSurviveARestartAndABadFileIsNamed) {
  DataFolder::setPath(::testing::TempDir() + "brickwave_rating_settings");
  std::filesystem::create_directories(DataFolder::path());
  // A file left by an earlier run would hide the case of loading with none.
  std::filesystem::remove(RatingPromptSettings::path());
  EXPECT_EQ(RatingPromptSettings::load(), RatingPromptSettings{});
  RatingPromptSettings s;
  s.victories = 4;
  s.later();
  s.save();
  EXPECT_EQ(RatingPromptSettings::load(), s);
  std::ofstream(RatingPromptSettings::path()) << R"({"victories": -1})";
  try {
    (void)RatingPromptSettings::load();
    ADD_FAILURE() << "a negative count loaded";
  } catch (const RatingPromptSettings::Error& e) {
    EXPECT_NE(std::string(e.what()).find("\"victories\""), std::string::npos) << e.what();
  }
  // The bad file is still in place: where load throws, this falls back to defaults.
  EXPECT_EQ(RatingPromptSettings::loadOrDefault(), RatingPromptSettings{});
  DataFolder::setPath("");
}

// A counters file that cannot be read (here a pipe) is left as it is for the run: the prompt
// counts from zero, and the first write refuses to replace the file.
TEST(RatingPromptSettingsTest, AFileThatCannotBeReadIsLeftAlone) {
  TempDataFolder folder;
  ASSERT_EQ(::mkfifo(RatingPromptSettings::path().c_str(), 0600), 0);
  EXPECT_EQ(RatingPromptSettings::loadOrDefault(), RatingPromptSettings{});
  RatingPromptSettings s;
  s.victories = 5;
  EXPECT_FALSE(s.saveOrLog());
  EXPECT_TRUE(std::filesystem::is_fifo(RatingPromptSettings::path()));
}

}  // namespace
