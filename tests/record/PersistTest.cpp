#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "TempDataFolder.h"
#include "platform/core/DataFolder.h"
#include "record/RecordStore.h"
#include "record/SettingsFile.h"
#include "record/UserLocalData.h"

namespace {

// The browser keeps the data folder only when told to copy it (DataFolder::persist): each
// file that matters asks once it has landed, and a write that failed does not ask.
class PersistTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.made());
    DataFolder::setPersister([this] { ++m_asked; });
  }
  void TearDown() override {
    RecordStore::flushSaves();
    DataFolder::setPersister({});
    RecordStore::setNotice({});
  }
  TempDataFolder m_folder;
  int m_asked = 0;
};

TEST_F(PersistTest, EachSaveAsksOnceItHasLanded) {
  UserLocalData::getInstance().gold = 12;
  RecordStore::saveOrLog();
  RecordStore::flushSaves();
  EXPECT_EQ(m_asked, 1);
  EXPECT_TRUE(std::filesystem::exists(m_folder.save()));
  RecordStore::reportFinishedSaves();  // nothing new landed
  EXPECT_EQ(m_asked, 1);
  RecordStore::save();
  EXPECT_EQ(m_asked, 2);
}

TEST_F(PersistTest, ASaveThatFailsDoesNotAsk) {
  std::filesystem::create_directory(m_folder.save());  // a folder where the file would go
  std::string told;
  RecordStore::setNotice([&](const std::string& notice) { told = notice; });
  RecordStore::saveOrLog();
  RecordStore::flushSaves();
  EXPECT_FALSE(told.empty());
  EXPECT_EQ(m_asked, 0);
}

TEST_F(PersistTest, ASettingsFileAsksOnceWrittenAndNotWhenItCannotBe) {
  SettingsFile::write(m_folder.file("settings.json").string(), nlohmann::json{{"volume", 1}});
  EXPECT_EQ(m_asked, 1);
  EXPECT_THROW(SettingsFile::write((m_folder.file("missing") / "settings.json").string(),
                                   nlohmann::json{{"volume", 1}}),
               SettingsFile::Error);
  EXPECT_EQ(m_asked, 1);
}

}  // namespace
