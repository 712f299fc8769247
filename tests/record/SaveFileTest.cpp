/*
 * Checks the save format from both sides: the bytes SaveFileWriter::write produces, and the record
 * SaveFileReader::read rebuilds from them. Some tests send records through both and compare values
 * or bytes. Others lay out a stream by hand with NrbfBuilder, in the .NET binary serialization
 * format, and give it to the reader alone, so that member sets, ids and record kinds can differ
 * from the writer's. Builder calls append bytes in call order, so the values must follow the
 * member list declared before them, with a nested record standing where its member's value
 * belongs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "NrbfBuilder.h"
#include "SaveStreams.h"
#include "record/SaveFileError.h"
#include "record/SaveFileReader.h"
#include "record/SaveFileWriter.h"
#include "record/UserLocalData.h"

namespace {

using B = NrbfBuilder;

// Index of the first differing byte, or -1 when equal.
int64_t firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Both end iterators are passed, so the comparison stops at the shorter vector instead of
  // running past it.
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia == a.end() && ib == b.end()) return -1;
  // When one vector is a prefix of the other, this is the shorter length: 10 equal bytes against
  // 12 gives 10.
  return ia - a.begin();
}

// Picks values at awkward points of their types, such as the integer limits, so that a dropped or
// narrowed field shows as an inequality after a round trip.
UserLocalData fullyChanged() {
  UserLocalData r;
  r.currentLevel = 41;
  r.currentPlayDay = 6;
  // Above 2^53 and not representable as a double, so a detour through floating point would change
  // the last digits.
  r.lastRewardTime = 638412345678901234;
  r.lastVipRewardTime = std::numeric_limits<int64_t>::max();
  r.systemTime = -1;
  r.isVibrationEnabled = false;
  r.volume = 0.35f;
  r.willAskForRate = false;
  r.hasUnlockedPiggyBank = true;
  r.hasUnlockedWheel = true;
  r.hasUnlockedChallenge = true;
  r.gold = 1.5e300;
  r.goldOnHold = 12345.678;
  // Compares equal to 0.0, so operator== cannot tell whether the sign survived; the round-trip
  // test looks at the sign bit as well.
  r.diamond = -0.0;
  r.ticket = 3;
  for (SkillLevelData& s : r.listSkillData) {
    // Ties the level to the type (type 7 gets 107), so entries that trade levels are noticed.
    s.skillLevel = 100 + static_cast<int32_t>(s.skillType);
    s.isUnlocked = !s.isUnlocked;
  }
  // Type 99 lies outside the 0 to 12 of a fresh list and has to be carried through as a plain
  // number.
  r.listSkillData.push_back(SkillLevelData(static_cast<SkillType>(99)));
  r.listSkillDataVersion = 14;
  r.listSkillUnlocked = std::vector<bool>{true, false, true, true, false};
  r.listSkillUnlockedVersion = 5;
  r.enduranceLevel = 7;
  r.energyLevel = std::numeric_limits<int32_t>::min();
  r.speedLevel = 9;
  r.tripleBallsItemNum = 10;
  r.shootBallsItemNum = 11;
  return r;
}

TEST(SaveStreamTest, FreshStreamStartsWithHeaderAndLibraryAndEndsWithMessageEnd) {
  const std::vector<uint8_t> bytes = SaveFileWriter::write(UserLocalData());
  // The header takes 17 bytes: record type 0, root id 1, header id -1, version 1.0. The library
  // record takes 21: type 0x0c, id 2, the length 15 and the 15 characters of the name. Integers
  // are little-endian.
  const std::vector<uint8_t> start = {0x00, 1,   0,   0,   0,   0xff, 0xff, 0xff, 0xff, 1,
                                      0,    0,   0,   0,   0,   0,    0,    0x0c, 2,    0,
                                      0,    0,   15,  'A', 's', 's',  'e',  'm',  'b',  'l',
                                      'y',  '-', 'C', 'S', 'h', 'a',  'r',  'p'};
  // std::equal takes its length from start alone, so the stream must be known to be long enough
  // first.
  ASSERT_GT(bytes.size(), start.size());
  EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
  EXPECT_EQ(bytes.back(), 0x0b);
}

TEST(SaveStreamTest, FreshStreamMatchesTheDocumentedLayoutByteForByte) {
  // Built through NrbfBuilder without the writer, so the two layouts check each other.
  const std::vector<uint8_t> expected = SaveStreams::fresh();
  const std::vector<uint8_t> actual = SaveFileWriter::write(UserLocalData());
  EXPECT_EQ(actual.size(), expected.size());
  // Comparing an index instead of the whole vectors makes a failure name the byte where the
  // streams part.
  EXPECT_EQ(firstDifference(actual, expected), -1);
}

TEST(SaveStreamTest, FreshRecordRoundTrips) {
  const UserLocalData loaded = SaveFileReader::read(SaveFileWriter::write(UserLocalData()));
  EXPECT_EQ(loaded, UserLocalData());
  ASSERT_EQ(loaded.listSkillData.size(), 13u);
  EXPECT_EQ(loaded.listSkillDataVersion, 13);
  // The list is stored as null, which must come back as no value and not as an empty list.
  EXPECT_FALSE(loaded.listSkillUnlocked.has_value());
}

TEST(SaveStreamTest, FullyChangedRecordRoundTrips) {
  const UserLocalData changed = fullyChanged();
  const UserLocalData loaded = SaveFileReader::read(SaveFileWriter::write(changed));
  EXPECT_EQ(loaded, changed);
  EXPECT_TRUE(std::signbit(loaded.diamond));
  // Writing the loaded record again must give the same bytes, which also catches differences that
  // operator== overlooks.
  EXPECT_EQ(SaveFileWriter::write(loaded), SaveFileWriter::write(changed));
}

// The bytes right after the array's element references: how the unused slots are written.
std::vector<uint8_t> nullRunOf(size_t entries) {
  // Starts from a blank record because a fresh one already has 13 skill entries, which would spoil
  // the count.
  UserLocalData r = UserLocalData::blank();
  for (size_t i = 0; i < entries; ++i)
    r.listSkillData.push_back(SkillLevelData(SkillType::BallNum));
  const std::vector<uint8_t> bytes = SaveFileWriter::write(r);
  // Record type 7, object id 4, array kind 0, rank 1. Id 4 rests on the writer's numbering, in
  // which the root is 1, the library 2 and the skill list 3.
  const std::vector<uint8_t> arrayStart = {0x07, 4, 0, 0, 0, 0, 1, 0, 0, 0};
  const auto at = std::search(bytes.begin(), bytes.end(), arrayStart.begin(), arrayStart.end());
  // The fatal ASSERT macros need a function that returns void, so this one can only record the
  // failure.
  EXPECT_NE(at, bytes.end());
  // length, element type, class name "SkillLevelData", library id, then 5 bytes per reference.
  const auto runStart = at + arrayStart.size() + 4 + 1 + 15 + 4 + 5 * static_cast<long>(entries);
  // The reader must give back the entries and not the slots: 300, although the array has 512.
  EXPECT_EQ(SaveFileReader::read(bytes).listSkillData.size(), entries);
  // Five bytes hold the longest null run record, a type byte and a four-byte count.
  return {runStart, std::min(runStart + 5, bytes.end())};
}

TEST(SaveStreamTest, ListCapacityGrowsFromFourByDoublingAndEmptySlotsAreNullRuns) {
  // The capacity is the smallest of 4, 8, 16 and so on that holds the entries: 300 entries need
  // 512 slots and leave 212 empty. Gaps of one and two are written as single 0x0a nulls. 0x0d
  // carries a one-byte count and 0x0e a four-byte one, needed for 511, which is 0xff 0x01 in
  // little-endian order. A full array goes straight on to 0x05, the class record of the first
  // entry, id 5.
  const struct {
    size_t entries;
    std::vector<uint8_t> next;  // the next five bytes
  } cases[] = {
      {1, {0x0d, 3, 0x05, 5, 0}},       // 4 slots: a run of 3, then the first entry
      {3, {0x0a, 0x05, 5, 0, 0}},       // 4 slots: one null
      {6, {0x0a, 0x0a, 0x05, 5, 0}},    // 8 slots: two nulls
      {4, {0x05, 5, 0, 0, 0}},          // full
      {300, {0x0d, 212, 0x05, 5, 0}},   // 512 slots
      {513, {0x0e, 0xff, 0x01, 0, 0}},  // 1024 slots: a run of 511
  };
  for (const auto& c : cases) EXPECT_EQ(nullRunOf(c.entries), c.next) << c.entries << " entries";
}

// Unknown members must be consumed to their exact length. The known ones sit between them, so one
// byte too many or too few would garble gold or diamond.
TEST(SaveStreamTest, ExtraMembersInTheMiddleAndAtTheEndAreReadAndDropped) {
  B b;
  b.header(1).library(2, "Assembly-CSharp");
  b.classWithTypes(
      1, "UserLocalData",
      {B::prim("currentLevel", B::kInt32), B::of("nickname", B::kString),
       B::prim("bonus", B::kDecimal), B::of("boxed", B::kObject), B::cls("where", "Vector2", 2),
       B::prim("gold", B::kDouble), B::of("scores", B::kPrimitiveArray),
       B::prim("letter", B::kChar), B::of("names", B::kStringArray), B::prim("diamond", B::kDouble),
       B::prim("born", B::kDateTime)},
      2);
  // Values for currentLevel, nickname, bonus and boxed. A decimal is stored as a length-prefixed
  // string, and a boxed value brings its own type byte.
  b.i32(12).string(10, "Ann").str("12.5").typedPrimitive(B::kInt64).i64(99);
  b.classWithTypes(11, "Vector2", {B::prim("x", B::kSingle), B::prim("y", B::kSingle)}, 2);
  // The two floats finish the nested Vector2, then the root continues with gold. The char is one
  // character in two UTF-8 bytes, so its width cannot be assumed. The arrays are only referred to
  // here and follow after the root.
  b.f32(1).f32(2).f64(5e6).reference(12).u8(0xc3).u8(0xa9).reference(13).f64(7).i64(1);
  b.u8(B::kArraySinglePrimitive).i32(12).i32(3).u8(B::kInt32).i32(1).i32(2).i32(3);
  // Four elements: a new string, a null, a reference back to the string with id 10, and a null.
  b.u8(B::kArraySingleString).i32(13).i32(4).string(14, "x").null().reference(10).null();
  b.end();
  const UserLocalData r = SaveFileReader::read(b.bytes);
  EXPECT_EQ(r.currentLevel, 12);
  EXPECT_EQ(r.gold, 5e6);
  EXPECT_EQ(r.diamond, 7);
}

TEST(SaveStreamTest, MissingMembersStayZeroFalseOrEmpty) {
  B b;
  b.header(1).library(2, "Assembly-CSharp");
  b.classWithTypes(1, "UserLocalData",
                   {B::prim("ticket", B::kDouble), B::prim("speedLevel", B::kInt32)}, 2);
  b.f64(4).i32(3).end();
  // Expects blank() and not a default record: a default one has vibration on and volume 1, which
  // would hide the fact that the stream lacks those members.
  UserLocalData expected = UserLocalData::blank();
  expected.ticket = 4;
  expected.speedLevel = 3;
  const UserLocalData r = SaveFileReader::read(b.bytes);
  EXPECT_EQ(r, expected);
  EXPECT_FALSE(r.isVibrationEnabled);
  EXPECT_EQ(r.volume, 0.0f);
  EXPECT_TRUE(r.listSkillData.empty());
  // -1 is the answer for a skill without an entry, distinct from a stored level of 0.
  EXPECT_EQ(r.getSkillLevel(SkillType::BallNum), -1);
}

// Entries before the array, the array before the list, the root last; ids far from the
// writer's, the library declared late but before its first use.
TEST(SaveStreamTest, RenumberedAndReorderedObjectsResolveById) {
  B b;
  b.header(700).library(9, "Assembly-CSharp");
  // A class record spelled out by hand. The type bytes of all three members come first, then the
  // extra detail for each in the same order: class name and library for skillType, primitive codes
  // for the other two.
  b.u8(B::kClassWithMembersAndTypes).i32(-40).str("SkillLevelData").i32(3);
  b.str("skillType").str("skillLevel").str("isUnlocked").u8(B::kClass).u8(0).u8(0);
  b.str("UserLocalData+SkillType").i32(9).u8(B::kInt32).u8(B::kBoolean).i32(9);
  b.classWithTypes(900, "UserLocalData+SkillType", {B::prim("value__", B::kInt32)}, 9);
  // Completes entry -40: skill type 7, level 4, unlocked.
  b.i32(7).i32(4).boolean(true);
  // Entry 55 borrows the layout of -40, and its skill type object 901 that of 900, so only the
  // values follow: type 2, level 8, locked.
  b.classWithId(55, -40).classWithId(901, 900).i32(2).i32(8).boolean(false);
  // Lists 55 before -40, the reverse of their order in the stream, so the result must follow the
  // references.
  b.classArray(31, 2, "SkillLevelData", 9).reference(55).reference(-40);
  b.library(77, "mscorlib");
  b.classWithTypes(100, SaveStreams::kSkillList, SaveStreams::listMembers(), -1);
  b.reference(31).i32(2).i32(6);
  b.classWithTypes(700, "UserLocalData",
                   {B::systemClass("listSkillData", SaveStreams::kSkillList),
                    B::prim("currentLevel", B::kInt32)},
                   77);
  b.reference(100).i32(5).end();
  const UserLocalData r = SaveFileReader::read(b.bytes);
  EXPECT_EQ(r.currentLevel, 5);
  ASSERT_EQ(r.listSkillData.size(), 2u);
  EXPECT_EQ(r.listSkillData[0].skillType, SkillType::PadSize);
  EXPECT_EQ(r.listSkillData[1].skillType, SkillType::BallDamage);
  EXPECT_EQ(r.getSkillLevel(SkillType::PadSize), 8);
  EXPECT_EQ(r.getSkillLevel(SkillType::BallDamage), 4);
  EXPECT_TRUE(r.getSkillData(SkillType::BallDamage)->isUnlocked);
  EXPECT_EQ(r.listSkillDataVersion, 6);
}

TEST(SaveStreamTest, BackingArrayLongerThanSizeUsesOnlyTheFirstSizeSlots) {
  B b;
  b.header(1).library(2, "Assembly-CSharp");
  b.classWithTypes(1, "UserLocalData", {B::systemClass("listSkillData", SaveStreams::kSkillList)},
                   2);
  b.reference(3);
  b.classWithTypes(3, SaveStreams::kSkillList, SaveStreams::listMembers(), -1)
      .reference(4)
      .i32(2)
      .i32(9);
  // Three references and a run of 29 nulls fill the 32 slots, while _size above is 2.
  b.classArray(4, 32, "SkillLevelData", 2).reference(5).reference(6).reference(7);
  b.u8(B::kNullMultiple).i32(29);
  SaveStreams::skillEntry(b, 5, 18, 0, 0, 3, 1, true);
  SaveStreams::skillEntry(b, 6, 19, 5, 18, 4, 2, true);
  // The third entry lies beyond _size. Its record still has to be parsed, but its skill must not
  // appear in the result.
  SaveStreams::skillEntry(b, 7, 20, 5, 18, 5, 3, true);
  b.end();
  const UserLocalData r = SaveFileReader::read(b.bytes);
  ASSERT_EQ(r.listSkillData.size(), 2u);
  EXPECT_EQ(r.getSkillLevel(SkillType::LeftGun), 1);
  EXPECT_EQ(r.getSkillLevel(SkillType::RightGun), 2);
  EXPECT_EQ(r.getSkillLevel(SkillType::MoneyMultiplier), -1);
}

// Classes without member types: every value is a record of its own.
TEST(SaveStreamTest, UntypedRecordsWithStringAndPrimitiveTypedMembersLoad) {
  B b;
  b.header(1).library(2, "Assembly-CSharp");
  b.classWithoutTypes(1, "UserLocalData", {"gold", "note", "systemTime", "listSkillData", "volume"},
                      2);
  // With no types in the class record, each primitive has to announce its own type before its
  // value.
  b.typedPrimitive(B::kDouble).f64(250.5).string(8, "hello").typedPrimitive(B::kInt64).i64(-7);
  b.reference(3).typedPrimitive(B::kSingle).f32(0.25f);
  b.classWithoutTypes(3, SaveStreams::kSkillList, {"_items", "_size", "_version"}, -1);
  b.reference(4).typedPrimitive(B::kInt32).i32(1).typedPrimitive(B::kInt32).i32(1);
  // An array of plain objects with 4 slots: one reference and a run of 3 nulls.
  b.u8(B::kArraySingleObject).i32(4).i32(4).reference(5).u8(B::kNullMultiple256).u8(3);
  b.classWithoutTypes(5, "SkillLevelData", {"skillType", "skillLevel", "isUnlocked"}, 2);
  b.classWithoutTypes(6, "UserLocalData+SkillType", {"value__"}, 2)
      .typedPrimitive(B::kInt32)
      .i32(12);
  b.typedPrimitive(B::kInt32).i32(40).typedPrimitive(B::kBoolean).boolean(true);
  b.end();
  const UserLocalData r = SaveFileReader::read(b.bytes);
  EXPECT_EQ(r.gold, 250.5);
  EXPECT_EQ(r.systemTime, -7);
  EXPECT_EQ(r.volume, 0.25f);
  ASSERT_EQ(r.listSkillData.size(), 1u);
  EXPECT_EQ(r.listSkillData[0].skillType, SkillType::MoneyDropValue);
  EXPECT_EQ(r.listSkillData[0].skillLevel, 40);
  EXPECT_TRUE(r.listSkillData[0].isUnlocked);
}

TEST(SaveStreamTest, AStoredSkillUnlockedListIsKeptWithItsSize) {
  B b;
  b.header(1).library(2, "Assembly-CSharp");
  b.classWithTypes(1, "UserLocalData",
                   {B::systemClass("listSkillUnlocked", SaveStreams::kBoolList)}, 2);
  b.reference(3);
  b.classWithTypes(3, SaveStreams::kBoolList,
                   {{"_items", B::kPrimitiveArray, B::kBoolean, {}, 0},
                    B::prim("_size", B::kInt32),
                    B::prim("_version", B::kInt32)},
                   -1);
  // Size 3 over an array of 4 flags: the last true is spare capacity and must be dropped.
  b.reference(4).i32(3).i32(3);
  b.u8(B::kArraySinglePrimitive)
      .i32(4)
      .i32(4)
      .u8(B::kBoolean)
      .boolean(true)
      .boolean(false)
      .boolean(true)
      .boolean(true);
  b.end();
  const UserLocalData r = SaveFileReader::read(b.bytes);
  ASSERT_TRUE(r.listSkillUnlocked.has_value());
  EXPECT_EQ(*r.listSkillUnlocked, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(r.listSkillUnlockedVersion, 3);
}

TEST(SaveStreamTest, EveryTruncationOfAGoodStreamIsAnErrorAtItsEnd) {
  const std::vector<uint8_t> bytes = SaveFileWriter::write(fullyChanged());
  // Goes up to one byte short of the whole, so a stream lacking only its end record must fail too.
  for (size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    try {
      (void)SaveFileReader::read(cut);
      ADD_FAILURE() << "a stream cut to " << n << " bytes loaded";
    } catch (const SaveFileError& e) {
      ASSERT_TRUE(e.offset().has_value());
      // The offset may lie before the cut, since an error can point at the start of the item that
      // was cut short.
      EXPECT_LE(*e.offset(), n) << e.what();
    }
  }
}

}  // namespace
