/*
 * Checks how AppOptions::parse turns command words into either a set of options or one error line.
 * The cases go through the local parse helper: accepted input is read back field by field, while
 * refused input must leave options empty and match its message exactly. Tables pair words with the
 * expected scene or error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

// Takes the words by value because the parser is given writable char pointers into them; those
// pointers die when the helper returns. No program name is put in front, so the first word is
// already an option.
AppOptions::Result parse(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  return AppOptions::parse(argv);
}

TEST(AppOptionsTest, ReadsEveryOption) {
  const auto r =
      parse({"--headless", "--autoplay", "--levels",      "5",    "--seed",  "7",
             "--frames",   "240",        "--screenshots", "out",  "--every", "30",
             "--report",   "r.jsonl",    "--data-dir",    "d",    "--ads",   "finish-after-2.5",
             "--width",    "720",        "--height",      "1280", "--bot",   "human"});
  // ASSERT ends the test here, since the next line dereferences options.
  ASSERT_TRUE(r.options) << r.error;
  const AppOptions& o = *r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.levels, 5);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.frames, 240);
  EXPECT_EQ(o.screenshotDir, "out");
  EXPECT_EQ(o.every, 30);
  EXPECT_EQ(o.reportFile, "r.jsonl");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.ads, "finish-after-2.5");
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  // The word "human" selects the NewPlayer model.
  EXPECT_EQ(o.bot, BotModel::NewPlayer);
  EXPECT_EQ(parse({"--bot", "skilled"}).options->bot, BotModel::Skilled);
  // A repeated option is not an error: the last one wins.
  EXPECT_EQ(parse({"--bot", "human", "--bot", "perfect"}).options->bot, BotModel::Perfect);
  EXPECT_EQ(parse({}).options->bot, BotModel::Perfect) << "the perfect bot is the default";
}

TEST(AppOptionsTest, ReadsTheFpsLogAndTheFullField) {
  const auto r = parse({"--full-field", "--fps-log", "f.log"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->fpsLog, "f.log");
  EXPECT_TRUE(r.options->fullField);
  EXPECT_FALSE(parse({}).options->fullField);
}

TEST(AppOptionsTest, ReadsTheSoundLogAndRefusesItWithoutAPath) {
  const auto r = parse({"--headless", "--sound-log", "s.log"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->soundLogFile, "s.log");
  // A missing word and an empty one must give the same error.
  for (const auto& words : {std::vector<std::string>{"--sound-log"}, {"--sound-log", ""}}) {
    const auto bad = parse(words);
    EXPECT_FALSE(bad.options);
    EXPECT_EQ(bad.error, "--sound-log needs a path");
  }
}

// --headless only changes the default scene from Logo to MainGame; an explicit --scene overrides
// it. --from-menu counts as asking for Menu, so pairing it with --scene Menu is no conflict.
TEST(AppOptionsTest, StartsInTheLogoSceneInAWindowAndInTheGameHeadlessUnlessAsked) {
  const struct {
    std::vector<std::string> words;
    std::string scene;
  } cases[] = {
      {{}, "Logo"},
      {{"--headless"}, "MainGame"},
      {{"--headless", "--autoplay", "--from-menu"}, "Menu"},
      {{"--scene", "Loading"}, "Loading"},
      {{"--headless", "--scene", "Logo"}, "Logo"},
      {{"--scene", "Menu", "--from-menu"}, "Menu"},
  };
  for (const auto& c : cases) {
    const auto r = parse(c.words);
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->firstScene(), c.scene) << testing::PrintToString(c.words);
  }
}

TEST(AppOptionsTest, RefusesBadInputWithALineNamingIt) {
  const std::string kAdsNeeds =
      "--ads needs ready, unavailable, fail, skip or finish-after-S (S from 0 to 600 seconds)";
  // The size rows sit one step outside the range: 119 below 120, and 4097 above 4096. For --every,
  // 0 is refused with the same text as a non-number. In "finish-after--1" the second hyphen is a
  // minus sign, so S is -1. Scene names are case-sensitive, which is why "menu" fails. The last
  // row needs two different scenes to be refused.
  const struct {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--frames"}, "--frames needs a whole number"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--every", "0"}, "--every needs a whole number"},
      {{"--width", "119"}, "--width needs a number of pixels from 120 to 4096"},
      {{"--height", "4097"}, "--height needs a number of pixels from 120 to 4096"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--report"}, "--report needs a path"},
      {{"--fps-log"}, "--fps-log needs a path"},
      {{"--ads", "sometimes"}, kAdsNeeds},
      {{"--bot", "lazy"}, "--bot needs human, skilled or perfect"},
      {{"--bot"}, "--bot needs human, skilled or perfect"},
      {{"--ads", "finish-after-x"}, kAdsNeeds},
      {{"--ads", "finish-after-inf"}, kAdsNeeds},
      {{"--ads", "finish-after-1e308"}, kAdsNeeds},
      {{"--ads", "finish-after-600.5"}, kAdsNeeds},
      {{"--ads", "finish-after--1"}, kAdsNeeds},
      {{"--scene", "menu"}, "--scene needs Logo, Menu, Loading or MainGame"},
      {{"--scene"}, "--scene needs Logo, Menu, Loading or MainGame"},
      {{"--scene", "MainGame", "--from-menu"},
       "the run starts in one scene: \"MainGame\" and \"Menu\" were both asked for"},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every failing row.
  for (const auto& c : cases) {
    const auto r = parse(c.words);
    EXPECT_FALSE(r.options) << c.words[0];
    EXPECT_EQ(r.error, c.error);
  }
}

}  // namespace
