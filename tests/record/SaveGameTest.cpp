/*
 * Tests saving and loading through real files, and above all what remains when either fails. Each
 * test gets a temporary data folder and puts a known record into the shared UserLocalData
 * instance. RecordStore then moves that instance to and from savedGames.gd, while SaveFile::load
 * reads the file without going through the instance. Failure tests compare the instance with
 * marker() again, or the file with its earlier bytes, to show that an error changed nothing. The
 * folder path and the instance are process-wide, so the fixture sets them before each test.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "NrbfBuilder.h"
#include "SaveStreams.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "record/RecordStore.h"
#include "record/SaveFile.h"
#include "record/SaveFileError.h"
#include "record/UserLocalData.h"

namespace {

namespace fs = std::filesystem;
using B = NrbfBuilder;

// Reads raw bytes with nothing skipped. A file that cannot be opened gives an empty vector, not an
// error.
std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A data folder of its own and a recognisable shared record for each test.
class SaveGameTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brickwave-save-XXXXXX").string();
    // mkdtemp replaces the X characters inside the string itself, so the real folder name can only
    // be read from pattern after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    DataFolder::setPath(m_folder.string());
    UserLocalData::setInstance(marker());
  }
  void TearDown() override {
    DataFolder::setPath("");
    std::error_code ec;
    // The error_code overload does not throw on a file system error, so cleanup cannot fail a test
    // that way.
    fs::remove_all(m_folder, ec);
  }

  // Differs from a default record in gold, level and one skill, so a load that resets or replaces
  // the shared record is visible.
  static UserLocalData marker() {
    UserLocalData r;
    r.gold = 4242;
    r.currentLevel = 17;
    r.addSkillLevel(SkillType::CloneNum, 3);
    return r;
  }

  fs::path savePath() const { return m_folder / "savedGames.gd"; }
  size_t filesInFolder() const {
    // Counts whatever is in the folder, so a temporary file left behind raises the number whatever
    // its name.
    return static_cast<size_t>(std::distance(fs::directory_iterator(m_folder), {}));
  }

  fs::path m_folder;
};

TEST_F(SaveGameTest, SaveThenLoadGivesBackTheSharedRecord) {
  RecordStore::save();
  EXPECT_EQ(RecordStore::savePath(), savePath().string());
  // Overwrites the shared record with defaults first; otherwise a load that did nothing would
  // pass.
  UserLocalData::setInstance(UserLocalData());
  RecordStore::load();
  EXPECT_EQ(UserLocalData::getInstance(), marker());
}

TEST_F(SaveGameTest, SavingAgainReplacesTheFileAndLeavesNoTemporaryFile) {
  RecordStore::save();
  UserLocalData::getInstance().diamond = 9;
  RecordStore::save();
  EXPECT_EQ(filesInFolder(), 1u);
  EXPECT_EQ(SaveFile::load(savePath().string())->diamond, 9);
}

TEST_F(SaveGameTest, WithoutASaveFileLoadingLogsTheFolderAndChangesNothing) {
  std::vector<std::string> lines;
  const Log::Sink old = Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
  RecordStore::load();
  // Put back before the first ASSERT, which could return early and leave a sink that refers to the
  // local lines vector.
  Log::setSink(old);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(m_folder.string()), std::string::npos) << lines[0];
  EXPECT_EQ(UserLocalData::getInstance(), marker());
  // A missing file is an ordinary case that gives no value, unlike a damaged one, which is
  // reported by throwing SaveFileError.
  EXPECT_FALSE(SaveFile::load(savePath().string()).has_value());
}

TEST_F(SaveGameTest, TheCheckedInFreshSaveKeepsLoading) {
  fs::copy_file(fs::path(BRICKWAVE_TEST_DATA) / "fresh.gd", savePath());
  RecordStore::load();
  const UserLocalData& r = UserLocalData::getInstance();
  EXPECT_EQ(r, UserLocalData());
  EXPECT_TRUE(r.isVibrationEnabled);
  EXPECT_EQ(r.volume, 1.0f);
  ASSERT_EQ(r.listSkillData.size(), 13u);
  for (int32_t i = 0; i < 13; ++i) {
    EXPECT_EQ(r.listSkillData[i].skillType, static_cast<SkillType>(i));
    // In a fresh record types 0 and 2 to 5 are unlocked; type 1 and those from 6 up are locked.
    EXPECT_EQ(r.listSkillData[i].isUnlocked, i == 0 || (i >= 2 && i <= 5)) << i;
  }
  EXPECT_EQ(r.listSkillDataVersion, 13);
}

struct BadFile {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* message;  // part of the error's text
  // Where the error must point. With 0 the test checks only that the error has an offset, not
  // which one.
  size_t offset;
};

// Takes a copy, so the caller's stream stays whole. n must not exceed the size, or resize would
// add zeros.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t n) {
  bytes.resize(n);
  return bytes;
}

std::vector<BadFile> badFiles() {
  const std::vector<uint8_t> fresh = SaveStreams::fresh();
  // The 17 header bytes and the 21 of the library record, so the root's type byte is at 38.
  const size_t rootStart = 17 + 21;
  B hugeString;
  hugeString.header(1).library(2, "Assembly-CSharp").u8(B::kClassWithMembersAndTypes).i32(1);
  // A length in groups of seven bits, low group first: 8 << 28 is 2^31, one more than an int32_t
  // can hold. It starts at 38 + 1 + 4 = 43.
  hugeString.u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x08);
  B hugeCount;
  hugeCount.header(1).u8(B::kArraySinglePrimitive).i32(5).i32(INT32_MIN).u8(B::kInt32);
  B manyMembers;
  manyMembers.header(1)
      .library(2, "A")
      .u8(B::kClassWithMembersAndTypes)
      .i32(1)
      .str("UserLocalData");
  // Claims 2^31-1 members but supplies one name. The error is expected at the count itself, before
  // any name is read.
  manyMembers.i32(0x7fffffff).str("gold");
  B wrongType;
  wrongType.header(1).library(2, "Assembly-CSharp");
  // gold is declared as an Int32. The class record ends at byte 72, where the value begins, and
  // that is where the error must point.
  wrongType.classWithTypes(1, "UserLocalData", {B::prim("gold", B::kInt32)}, 2).i32(5).end();
  B noMetadata;
  noMetadata.header(1).classWithId(1, 8).end();
  B inlineArray;
  inlineArray.header(1).library(2, "Assembly-CSharp");
  inlineArray.classWithTypes(1, "UserLocalData", {B::of("scores", B::kPrimitiveArray)}, 2);
  // The array record stands directly in the member's place instead of a reference to it.
  inlineArray.u8(B::kArraySinglePrimitive).i32(2).i32(1).u8(B::kInt32).i32(5).end();
  B twice;
  twice.header(1).string(1, "a").string(1, "b").end();
  // A cut inside a string is reported at the start of that string: cutting at 30 falls in the
  // library name whose length byte is at 22, and cutting at 100 falls in the third member name,
  // which starts at 89.
  return {
      {"empty", {}, "empty", 0},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "not a serialization stream", 0},
      {"cut in the header", cut(fresh, 9), "ends inside the stream header", 9},
      {"cut in the library name", cut(fresh, 30), "ends inside a library name", 22},
      {"cut in the member names", cut(fresh, 100), "ends inside a member name", 89},
      {"cut before the end record", cut(fresh, fresh.size() - 1), "ends inside a record type",
       fresh.size() - 1},
      {"wrong root", SaveStreams::fresh("PlayerData"), "not a \"UserLocalData\"", rootStart},
      {"string of 2^31 bytes", hugeString.bytes, "claims 2147483648 bytes", 43},
      {"array of -2^31 elements", hugeCount.bytes, "is negative", 22},
      {"2^31-1 members", manyMembers.bytes, "the member count 2147483647 needs more", 43},
      {"reference never defined", SaveStreams::fresh("UserLocalData", 99),
       "object 99 is referred to but never defined", 0},
      {"member of the wrong type", wrongType.bytes,
       "member \"gold\" holds an Int32, expected Double", 72},
      {"layout never defined", noMetadata.bytes, "which no earlier record defines", 17},
      {"array inline as a member", inlineArray.bytes, "record type 15 cannot stand for a member",
       74},
      {"id defined twice", twice.bytes, "object id 1 is defined twice", 24},
  };
}

TEST_F(SaveGameTest, ABadFileIsAnErrorThatNamesTheByteAndKeepsTheSharedRecord) {
  for (const BadFile& c : badFiles()) {
    // Adds the case name to failure messages, since all cases share the same checks.
    SCOPED_TRACE(c.name);
    writeFile(savePath(), c.bytes);
    try {
      RecordStore::load();
      ADD_FAILURE() << "loaded";
    } catch (const SaveFileError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      EXPECT_NE(what.find(savePath().string()), std::string::npos) << what;
      ASSERT_TRUE(e.offset().has_value()) << what;
      if (c.offset) {
        EXPECT_EQ(*e.offset(), c.offset) << what;
      }
    }
    EXPECT_EQ(UserLocalData::getInstance(), marker());
  }
}

TEST_F(SaveGameTest, SavingIntoAFolderThatIsAFileIsAnErrorAndChangesNothing) {
  RecordStore::save();
  fs::remove_all(m_folder);
  // A regular file now has the folder's name, so nothing can be created beneath that path.
  writeFile(m_folder, {1, 2, 3});
  EXPECT_THROW(RecordStore::save(), SaveFileError);
  EXPECT_EQ(readFile(m_folder), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(UserLocalData::getInstance(), marker());
  fs::remove(m_folder);
}

// A write that fails half-way (here: the file size limit, which binds root as well) must not
// touch the file already there.
TEST_F(SaveGameTest, AWriteThatFailsHalfWayKeepsTheOldFileWhole) {
  RecordStore::save();
  const std::vector<uint8_t> before = readFile(savePath());
  // The array's references alone take 400 * 5 = 2000 bytes, well over the 512 allowed below.
  UserLocalData::getInstance().listSkillData.resize(400, SkillLevelData(SkillType::BallNum));
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Lowers only the soft limit; the hard one stays, so the old value can be restored without
  // privileges.
  small.rlim_cur = 512;
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error instead, so this must come before the limit is lowered.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The outcome is only noted here and checked once the limit is back, because the limit applies
  // to the whole process, including files the test runner may write.
  bool failed = false;
  try {
    RecordStore::save();
  } catch (const SaveFileError& e) {
    failed = std::string(e.what()).find("cannot write") != std::string::npos;
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(failed);
  EXPECT_EQ(readFile(savePath()), before);
  // Only the old save remains, so the failed attempt has cleared its partial file.
  EXPECT_EQ(filesInFolder(), 1u);
  // The failed save must not roll back the record in memory.
  EXPECT_EQ(UserLocalData::getInstance().listSkillData.size(), 400u);
}

}  // namespace
