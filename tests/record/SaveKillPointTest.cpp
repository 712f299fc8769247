#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "TempDataFolder.h"
#include "record/RecordStore.h"
#include "record/SaveFile.h"
#include "record/SaveFileError.h"
#include "record/UserLocalData.h"

namespace {

// BRICKWAVE_KILL_POINTS=1000 for the full run.
int killPoints() {
  const char* text = std::getenv("BRICKWAVE_KILL_POINTS");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 100;
}

UserLocalData recordWithGold(double gold) {
  UserLocalData r;
  r.gold = gold;
  r.currentLevel = 31;
  r.addSkillLevel(SkillType::CloneNum, 4);
  return r;
}

size_t temporaryFiles(const TempDataFolder& folder) {
  size_t n = 0;
  for (const std::string& name : folder.names()) n += name.rfind("savedGames.gd.", 0) == 0;
  return n;
}

// Saves gold + 1, gold + 2, ... through the real save path until killed: the direct one, or
// the game's, which hands each save to the background writer (and waits for it, so the kill
// falls anywhere between the main thread and the writer); tells the parent on `ready` when
// it starts.
[[noreturn]] void saveForever(double gold, bool background, int ready) {
  const char go = 1;
  if (::write(ready, &go, 1) != 1) ::_exit(2);
  try {
    for (;;) {
      UserLocalData::setInstance(recordWithGold(++gold));
      if (background) {
        RecordStore::saveOrLog();
        RecordStore::flushSaves();
        if (RecordStore::savesFailed() > 0) ::_exit(3);
      } else {
        RecordStore::save();
      }
    }
  } catch (const SaveFileError&) {
    ::_exit(3);
  }
}

// Kills the saving child after `delay`; false when it ended some other way.
bool killSaverAfter(double gold, bool background, std::chrono::microseconds delay) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) saveForever(gold, background, pipeEnds[1]);
  char go = 0;
  const bool started = ::read(pipeEnds[0], &go, 1) == 1;
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  std::this_thread::sleep_for(delay);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A save killed at any moment leaves the last whole save: the one from before the kill or a
// later one the child finished, never a mix; and at most its own temporary file, which the
// next save clears.
class SaveKillPointTest : public testing::TestWithParam<bool> {};

TEST_P(SaveKillPointTest, ASaveKilledAtAnyMomentLeavesAWholeSave) {
  const bool background = GetParam();
  TempDataFolder folder;
  ASSERT_TRUE(folder.made());
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  double gold = 0;
  UserLocalData::setInstance(recordWithGold(gold));
  RecordStore::save();
  int old = 0, newer = 0, corrupt = 0, midSave = 0;
  const int kills = killPoints();
  for (int i = 0; i < kills; ++i) {
    ASSERT_TRUE(killSaverAfter(gold, background, std::chrono::microseconds(delayMicros(random))))
        << i;
    const size_t leftovers = temporaryFiles(folder);
    EXPECT_LE(leftovers, 1u) << i;
    midSave += leftovers == 1;
    try {
      const auto loaded = SaveFile::load(folder.save().string());
      const bool whole = loaded && loaded->gold >= gold && *loaded == recordWithGold(loaded->gold);
      corrupt += !whole;
      if (whole) (loaded->gold == gold ? old : newer) += 1;
      if (whole) gold = loaded->gold;
    } catch (const SaveFileError& e) {
      ++corrupt;
      ADD_FAILURE() << i << ": " << e.what();
    }
    UserLocalData::setInstance(recordWithGold(gold));
    RecordStore::save();
    EXPECT_EQ(temporaryFiles(folder), 0u) << i;
  }
  std::printf(
      "%s: kill points: %d (%d with a temporary file left), old save kept: %d, newer save: "
      "%d, corrupt: %d\n",
      background ? "background writer" : "direct save", kills, midSave, old, newer, corrupt);
  EXPECT_EQ(corrupt, 0);
  EXPECT_EQ(old + newer, kills);
}

INSTANTIATE_TEST_SUITE_P(BothSavePaths, SaveKillPointTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "BackgroundWriter" : "DirectSave";
                         });

}  // namespace
