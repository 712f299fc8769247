#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SaveStreams.h"
#include "TempDataFolder.h"
#include "record/RecordStore.h"
#include "record/SaveTransfer.h"
#include "record/UserLocalData.h"

namespace {

namespace fs = std::filesystem;

// A player well into the game, unlike a fresh record in every part of the file.
UserLocalData player() {
  UserLocalData r;
  r.currentLevel = 23;
  r.gold = 123456.5;
  r.diamond = 7;
  r.ticket = 2;
  r.lastRewardTime = 638'000'000'000'000'000LL;
  r.isVibrationEnabled = false;
  r.volume = 0.25f;
  r.hasUnlockedWheel = true;
  r.addSkillLevel(SkillType::BallNum, 6);
  r.unlockSkill(SkillType::CloneNum);
  r.speedLevel = 4;
  r.shootBallsItemNum = 11;
  return r;
}

// Each test starts on a fresh data folder of its own with a fresh shared record.
class SaveTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::make_unique<TempDataFolder>();
    ASSERT_TRUE(folder->made());
    UserLocalData::setInstance(UserLocalData());
  }
  void TearDown() override {
    folder.reset();
    UserLocalData::setInstance(UserLocalData());
  }
  // Another device: a data folder that has never held a save, and a fresh record.
  void moveToAnotherDevice() {
    folder.reset();
    folder = std::make_unique<TempDataFolder>();
    ASSERT_TRUE(folder->made());
    UserLocalData::setInstance(UserLocalData());
  }

  std::unique_ptr<TempDataFolder> folder;
};

TEST_F(SaveTransferTest, AnExportImportedOnAFreshDataFolderGivesTheSameSaveBytesAndRecord) {
  UserLocalData::setInstance(player());
  const SaveTransfer::Export out = SaveTransfer::exportRecord();
  EXPECT_TRUE(out.saveError.empty()) << out.saveError;
  EXPECT_EQ(out.bytes, TempDataFolder::read(folder->save())) << "saved before it was exported";

  moveToAnotherDevice();
  const SaveTransfer::Import in = SaveTransfer::importRecord(out.bytes);
  ASSERT_TRUE(in.ok) << in.message;
  EXPECT_EQ(in.message, "Imported level 24, 123,456.50 gold.");
  EXPECT_EQ(TempDataFolder::read(folder->save()), out.bytes);
  EXPECT_EQ(UserLocalData::getInstance(), player());
}

// The file the original game writes for a new player comes in as it is, byte for byte.
TEST_F(SaveTransferTest, TheCheckedInFreshSaveImportsByteForByte) {
  const std::vector<uint8_t> original =
      TempDataFolder::read(fs::path(BRICKWAVE_TEST_DATA) / "fresh.gd");
  UserLocalData::setInstance(player());
  RecordStore::save();
  const SaveTransfer::Import in = SaveTransfer::importRecord(original);
  ASSERT_TRUE(in.ok) << in.message;
  EXPECT_EQ(TempDataFolder::read(folder->save()), original);
  EXPECT_EQ(UserLocalData::getInstance(), UserLocalData());
}

struct BadImport {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* says;  // part of the message
};

std::vector<BadImport> badImports() {
  const std::vector<uint8_t> good = SaveStreams::fresh();
  const std::string text = "Brickwave save, honest";
  return {
      {"empty", {}, "the file is empty"},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
       "the stream ends inside"},
      {"garbage", std::vector<uint8_t>(text.begin(), text.end()),
       "byte 0: not a serialization stream"},
      {"another program's object", SaveStreams::fresh("Inventory"),
       "the root object is \"Inventory\", not a \"UserLocalData\""},
  };
}

TEST_F(SaveTransferTest, ABadFileIsRefusedNamingWhatIsWrongAndLeavesTheSaveAndRecordAlone) {
  UserLocalData::setInstance(player());
  RecordStore::save();
  const std::vector<uint8_t> saved = TempDataFolder::read(folder->save());
  for (const BadImport& bad : badImports()) {
    SCOPED_TRACE(bad.name);
    const SaveTransfer::Import in = SaveTransfer::importRecord(bad.bytes);
    EXPECT_FALSE(in.ok);
    EXPECT_TRUE(in.message.starts_with("Import refused, nothing changed: ")) << in.message;
    EXPECT_NE(in.message.find(bad.says), std::string::npos) << in.message;
    EXPECT_EQ(TempDataFolder::read(folder->save()), saved);
    EXPECT_EQ(UserLocalData::getInstance(), player());
  }
}

// A folder where the save file should be: the imported record cannot be kept, so the one in
// play stays.
TEST_F(SaveTransferTest, AnImportThatCannotBeSavedKeepsTheRecordInPlay) {
  UserLocalData::setInstance(player());
  const std::vector<uint8_t> fresh = SaveStreams::fresh();
  fs::create_directory(folder->save());
  const SaveTransfer::Import in = SaveTransfer::importRecord(fresh);
  EXPECT_FALSE(in.ok);
  EXPECT_TRUE(
      in.message.starts_with("Import failed, nothing changed: the save cannot be written ("))
      << in.message;
  EXPECT_EQ(UserLocalData::getInstance(), player());
}

// Taking the progress elsewhere is the way out of a folder that refuses the save.
TEST_F(SaveTransferTest, AnExportWhoseSaveFailsStillGivesTheRecordAndSaysWhy) {
  UserLocalData::setInstance(player());
  const SaveTransfer::Export reference = SaveTransfer::exportRecord();
  fs::remove(folder->save());
  fs::create_directory(folder->save());
  const SaveTransfer::Export out = SaveTransfer::exportRecord();
  EXPECT_NE(out.saveError.find(folder->save().string()), std::string::npos) << out.saveError;
  EXPECT_EQ(out.bytes, reference.bytes);
}

}  // namespace
