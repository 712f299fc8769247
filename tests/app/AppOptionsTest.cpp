#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

AppOptions::Result parse(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  return AppOptions::parse(argv);
}

TEST(AppOptionsTest, ReadsEveryOption) {
  const auto r = parse(
      {"--headless", "--autoplay", "--levels",      "5",        "--seed",      "7",
       "--frames",   "240",        "--screenshots", "out",      "--every",     "30",
       "--report",   "r.jsonl",    "--data-dir",    "d",        "--ads",       "finish-after-2.5",
       "--fps-log",  "f.log",      "--size",        "720x1280", "--full-field"});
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
  EXPECT_EQ(o.fpsLog, "f.log");
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_TRUE(o.fullField);
}

TEST(AppOptionsTest, RefusesBadInputWithALineNamingIt) {
  const struct {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--frames"}, "--frames needs a whole number"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--every", "0"}, "--every needs a whole number"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--report"}, "--report needs a path"},
      {{"--fps-log"}, "--fps-log needs a path"},
      {{"--size", "720"}, "--size needs WIDTHxHEIGHT, each 16 to 8192 pixels"},
      {{"--size", "720x"}, "--size needs WIDTHxHEIGHT, each 16 to 8192 pixels"},
      {{"--size", "8x1280"}, "--size needs WIDTHxHEIGHT, each 16 to 8192 pixels"},
      {{"--size", "720x9000"}, "--size needs WIDTHxHEIGHT, each 16 to 8192 pixels"},
      {{"--ads", "sometimes"}, "--ads needs ready, unavailable, fail, skip or finish-after-S"},
      {{"--ads", "finish-after-x"}, "--ads needs ready, unavailable, fail, skip or finish-after-S"},
      {{"--ads", "finish-after-inf"},
       "--ads needs ready, unavailable, fail, skip or finish-after-S"},
      {{"--ads", "finish-after--1"},
       "--ads needs ready, unavailable, fail, skip or finish-after-S"},
  };
  for (const auto& c : cases) {
    const auto r = parse(c.words);
    EXPECT_FALSE(r.options) << c.words[0];
    EXPECT_EQ(r.error, c.error);
  }
}

}  // namespace
