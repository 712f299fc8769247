#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "TempDataFolder.h"
#include "record/RecordStore.h"
#include "record/SaveFile.h"
#include "record/SaveFileWriter.h"
#include "record/SaveWriter.h"
#include "record/UserLocalData.h"
#include "tests/support/InChild.h"

namespace {

UserLocalData withGold(double gold) {
  UserLocalData r;
  r.gold = gold;
  r.currentLevel = 12;
  return r;
}

class SaveWriterTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_folder.made()); }
  void TearDown() override { RecordStore::setNotice({}); }
  [[nodiscard]] double savedGold() const {
    const auto loaded = SaveFile::load(m_folder.save().string());
    return loaded ? loaded->gold : -1;
  }
  TempDataFolder m_folder;
};

// Many saves handed over at once land one after the other: the file ends as the last one,
// every write is counted, and no temporary file stays behind.
TEST_F(SaveWriterTest, SavesInARowLandInTheOrderGiven) {
  const int written = RecordStore::savesWritten();
  for (int gold = 1; gold <= 20; ++gold) {
    UserLocalData::setInstance(withGold(gold));
    RecordStore::saveOrLog();
  }
  RecordStore::flushSaves();
  EXPECT_EQ(savedGold(), 20);
  EXPECT_EQ(RecordStore::savesWritten(), written + 20);
  EXPECT_EQ(m_folder.names(), std::vector<std::string>{"savedGames.gd"});

  SaveWriter writer;
  const std::string path = m_folder.save().string();
  writer.write(path, SaveFileWriter::write(withGold(5)));
  writer.write(path, SaveFileWriter::write(withGold(6)));
  writer.flush();
  EXPECT_EQ(savedGold(), 6);
  const std::vector<SaveWriter::Result> results = writer.takeResults();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].error, "");
  EXPECT_EQ(results[1].error, "");
  EXPECT_TRUE(writer.takeResults().empty());
}

// A direct save waits for the writes queued before it, so an older one never lands over it.
TEST_F(SaveWriterTest, ADirectSaveIsNotOverwrittenByAnOlderQueuedOne) {
  for (int gold = 1; gold <= 10; ++gold) {
    UserLocalData::setInstance(withGold(gold));
    RecordStore::saveOrLog();
  }
  UserLocalData::setInstance(withGold(99));
  RecordStore::save();
  EXPECT_EQ(savedGold(), 99);
}

// Leaving the program normally waits for the writer: the last save handed over is on disk.
TEST_F(SaveWriterTest, QuittingWaitsForTheWriter) {
  const int status = inChild([]() -> int {
    UserLocalData::setInstance(withGold(41));
    RecordStore::saveOrLog();
    std::exit(0);  // static destructors run, the writer among them
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(savedGold(), 41);
}

// A write that fails on the writer's thread is told on the main thread, at the next report,
// and the file before it stays whole.
TEST_F(SaveWriterTest, AFailedWriteIsToldOnTheMainThreadAndKeepsTheOldFile) {
  UserLocalData::setInstance(withGold(7));
  RecordStore::save();
  const std::vector<uint8_t> before = TempDataFolder::read(m_folder.save());
  const int status = inChild([] {
    const std::thread::id main = std::this_thread::get_id();
    std::string told;
    bool onMain = false;
    RecordStore::setNotice([&](const std::string& notice) {
      told = notice;
      onMain = std::this_thread::get_id() == main;
    });
    UserLocalData big = withGold(8);
    big.listSkillData.resize(400, SkillLevelData(SkillType::BallNum));
    UserLocalData::setInstance(big);
    if (!limitFileSize(512)) return 2;
    const int failed = RecordStore::savesFailed();
    RecordStore::saveOrLog();
    RecordStore::flushSaves();
    if (RecordStore::savesFailed() != failed + 1) return 3;
    if (told.rfind("Progress cannot be saved: ", 0) != 0) return 4;
    return onMain ? 0 : 5;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(TempDataFolder::read(m_folder.save()), before);
  EXPECT_EQ(m_folder.names(), std::vector<std::string>{"savedGames.gd"});
}

}  // namespace
