#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/FpsLog.h"

namespace {

using namespace std::chrono_literals;

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// 60 frames of 16 ms and one of 40 ms make the first second; its line tells the count, the
// rate over the second, the mean and the worst frame and the engine's share.
TEST(FpsLogTest, WritesOneLinePerSecondWithFramesRateMeanAndWorst) {
  const std::string path = ::testing::TempDir() + "brickwave_fps.log";
  {
    FpsLog log(path);
    FpsLog::Clock::time_point t{};
    for (int i = 0; i < 60; ++i) {
      log.frame(t, i == 10 ? 0.009 : 0.004);
      t += 16ms;
    }
    log.frame(t, 0.004);
    t += 40ms;
    EXPECT_EQ(log.linesWritten(), 0);
    log.frame(t, 0.004);  // 1.0 s after the first frame started
    EXPECT_EQ(log.linesWritten(), 1);
    for (int i = 0; i < 10; ++i) {
      t += 16ms;
      log.frame(t, 0.004);
    }
    EXPECT_EQ(log.linesWritten(), 1);
  }
  EXPECT_EQ(read(path),
            "second 1: 61 frames, 61.0 fps, frame mean 16.39 ms worst 40.00 ms, work mean 4.08 ms "
            "worst 9.00 ms\n");
}

TEST(FpsLogTest, AFileThatCannotBeOpenedIsNamed) {
  try {
    FpsLog log("/nonexistent-folder/fps.log");
    FAIL() << "opened";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(
        e.what(),
        "cannot open the FPS log \"/nonexistent-folder/fps.log\": No such file or directory");
  }
}

}  // namespace
