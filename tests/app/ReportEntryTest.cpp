/*
 * Checks how one attempt's result becomes a line of JSON and how those lines reach a file. Two
 * tests fill a ReportEntry and compare what toJson returns, as exact text or parsed; two pass
 * entries to a ReportWriter and look at the file it leaves or the error it throws.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ReportEntry.h"
#include "app/ReportWriter.h"

namespace {

TEST(ReportEntryTest, JsonLineHoldsTheFieldsInTheirOrder) {
  ReportEntry r;
  r.level = 3;
  r.victory = false;
  r.frames = 1200;
  r.score = 77;
  r.gold = 12.5;
  r.diamond = 1;
  r.maxBalls = 9;
  r.blocksLeft = 4;
  r.challenges = 2;
  r.continued = true;
  r.bonusGold = 6;
  r.pickups = {1, 2, 3, 4};
  r.specials = 3;
  r.skills[static_cast<size_t>(SkillType::PadSize)] = 2;
  r.skills[static_cast<size_t>(SkillType::BallNum)] = 5;
  // Compared as whole text, so member order and number format count: level 3 comes out as 4,
  // diamond 1 as 1.0, and BallNum stands before PadSize though it was set after it.
  EXPECT_EQ(r.toJson(),
            R"({"level":4,"outcome":"defeat","frames":1200,"score":77,"gold":12.5,"diamond":1.0,)"
            R"("maxBalls":9,"blocksLeft":4,"challenges":2,"continued":true,"bonusGold":6,)"
            R"("pickups":{"TripleBall":1,"ShootBall":2,"Coin":3,"PushBack":4},"specials":3,)"
            R"("rewards":{},"skills":{"BallNum":5,"PadSize":2}})");
  r.victory = true;
  EXPECT_EQ(nlohmann::json::parse(r.toJson())["outcome"], "victory");
}

// A reward lists what it changed; one that paid nothing is left out like one that never ran.
TEST(ReportEntryTest, RewardsListWhatEachFeaturePaid) {
  ReportEntry r;
  r.rewards["daily"] = {.ticket = 13};
  r.rewards["wheel"] = {};
  r.rewards["piggy"] = {.gold = 2500.5, .shootBallsItemNum = 30};
  // Both sides are parsed, so member order does not matter here, but a "wheel" member, even an
  // empty one, would make them unequal.
  EXPECT_EQ(nlohmann::json::parse(r.toJson())["rewards"],
            nlohmann::json::parse(R"({"daily":{"ticket":13},)"
                                  R"("piggy":{"gold":2500.5,"shootBallsItemNum":30}})"));
}

TEST(ReportEntryTest, WriterAppendsOneLinePerAttempt) {
  const std::string path = ::testing::TempDir() + "report_writer_test.jsonl";
  // The writer appends, so lines left by an earlier run would upset the count below.
  std::remove(path.c_str());
  const ReportWriter writer(path);
  ReportEntry r;
  r.level = 0;
  writer.append(r);
  r.level = 1;
  writer.append(r);
  std::ifstream in(path);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    EXPECT_EQ(nlohmann::json::parse(line)["level"], lines + 1);
    ++lines;
  }
  EXPECT_EQ(lines, 2);
}

TEST(ReportEntryTest, WriterNamesAFileItCannotWrite) {
  // Built outside the try: the error has to come from append, as one thrown here would not be
  // caught below.
  const ReportWriter writer("/nonexistent-dir/report.jsonl");
  try {
    writer.append(ReportEntry{});
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/report.jsonl"), std::string::npos);
  }
}

}  // namespace
