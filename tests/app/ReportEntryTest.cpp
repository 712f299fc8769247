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
  r.maxBalls = 9;
  r.blocksLeft = 4;
  r.challenges = 2;
  r.continued = true;
  r.bonusGold = 6;
  EXPECT_EQ(r.toJson(),
            R"({"level":4,"outcome":"defeat","frames":1200,"score":77,"gold":12.5,"maxBalls":9,)"
            R"("blocksLeft":4,"challenges":2,"continued":true,"bonusGold":6,"rewards":{}})");
  r.rewards["wheel"]["gold"] = 500;
  r.rewards["vip"] = {{"ticket", 5}, {"diamond", 5}};
  const auto rewards = nlohmann::json::parse(r.toJson())["rewards"];
  EXPECT_EQ(rewards.dump(), R"({"vip":{"diamond":5.0,"ticket":5.0},"wheel":{"gold":500.0}})");
  r.victory = true;
  EXPECT_EQ(nlohmann::json::parse(r.toJson())["outcome"], "victory");
}

TEST(ReportEntryTest, WriterAppendsOneLinePerAttempt) {
  const std::string path = ::testing::TempDir() + "report_writer_test.jsonl";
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
  const ReportWriter writer("/nonexistent-dir/report.jsonl");
  try {
    writer.append(ReportEntry{});
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/report.jsonl"), std::string::npos);
  }
}

}  // namespace
