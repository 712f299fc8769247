/*
 * Builds short save streams that claim far more content than they hold and checks that the reader
 * refuses them without allocating the claimed size. claims() pairs the streams with the expected
 * error text; one test reads them under the allocation probe, the other hands them on as fuzz
 * seeds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NrbfBuilder.h"
#include "SaveStreams.h"
#include "record/SaveFileError.h"
#include "record/SaveFileReader.h"
#include "record/UserLocalData.h"
#include "tests/support/AllocationProbe.h"
#include "tests/support/FuzzSeed.h"

namespace {

using B = NrbfBuilder;
constexpr int32_t kHuge = INT32_MAX;

// A record whose unlocked flags count `size` entries in an array of four Booleans.
std::vector<uint8_t> boolListClaiming(int32_t size) {
  // Object 3 is an empty skill list and object 4 the list of flags, whose items refer forward to
  // array 5. That array truthfully has four slots, so _size is the only false number, and the
  // reader must compare the two.
  B b;
  SaveStreams::freshRoot(b, "UserLocalData", 3, 4);
  b.classWithTypes(3, SaveStreams::kSkillList, SaveStreams::listMembers(), -1);
  b.null().i32(0).i32(0);
  b.classWithTypes(4, SaveStreams::kBoolList,
                   {{"_items", B::kPrimitiveArray, B::kBoolean, {}, 0},
                    B::prim("_size", B::kInt32),
                    B::prim("_version", B::kInt32)},
                   -1);
  b.reference(5).i32(size).i32(1);
  b.u8(B::kArraySinglePrimitive).i32(5).i32(4).u8(B::kBoolean).i32(0);
  return b.end().bytes;
}

// Puts a lone record behind a valid header, with no end record. The refusal has to come from that
// record's own count.
std::vector<uint8_t> afterHeader(const std::vector<uint8_t>& tail) {
  B b;
  b.header(1);
  b.bytes.insert(b.bytes.end(), tail.begin(), tail.end());
  return b.bytes;
}

struct Claim {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* message;  // part of the error's text
};

// 65536 x 65536 is 2^32, which wraps to 0 in 32 bits, so the product needs a wider type. The
// string's length is stored 7 bits to a byte, low bits first: four 0xff give 28 set bits and 0x07
// three more, making 2^31 - 1.
std::vector<Claim> claims() {
  return {
      {"skill list of 2^31-1 entries over one null run",
       SaveStreams::skillListClaiming(kHuge, kHuge),
       "listSkillData counts 2147483647 entries but its array holds only 0"},
      {"skill list longer than its filled slots", SaveStreams::skillListClaiming(3, 16),
       "listSkillData counts 3 entries but its array holds only 0"},
      {"unlocked list of 2^31-1 entries", boolListClaiming(kHuge),
       "listSkillUnlocked\" counts 2147483647 entries but its array has 4 slots"},
      {"array of 2^31-1 Int32s",
       afterHeader(B().u8(B::kArraySinglePrimitive).i32(5).i32(kHuge).u8(B::kInt32).bytes),
       "an array of 2147483647 primitives needs more than the"},
      {"array of 65536 x 65536 objects",
       afterHeader(B().u8(B::kBinaryArray).i32(5).u8(2).i32(2).i32(65536).i32(65536).bytes),
       "the array holds more than 2^31 elements"},
      {"string of 2^31-1 bytes",
       afterHeader(
           B().u8(B::kObjectString).i32(5).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x07).bytes),
       "(2147483647 bytes needed"},
  };
}

// Each claim is refused as a damaged stream, naming what is wrong, before anything near the
// claimed size is allocated: a save of a kilobyte or two never needs a megabyte.
TEST(SaveFileClaimsTest, CountsBeyondTheBytesLeftAreRefusedWithoutAllocatingThem) {
  for (const Claim& c : claims()) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(c.bytes.size(), 1536u);
    // Started after the stream is built, so the builder's own allocations stay out of the
    // measurement.
    AllocationProbe::start();
    try {
      (void)SaveFileReader::read(c.bytes);
      ADD_FAILURE() << "read";
    } catch (const SaveFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // The error must also say where in the stream the damage lies.
      EXPECT_TRUE(e.offset().has_value()) << e.what();
    }
    EXPECT_LT(AllocationProbe::largest(), size_t{1} << 20);
  }
}

TEST(SaveFileClaimsTest, EachClaimIsAFuzzSeed) {
  // Uses the same bytes and names as the test above, so a claim that is added or changed concerns
  // the save_reader seeds as well.
  for (const Claim& c : claims()) expectFuzzSeed("save_reader", c.name, c.bytes);
}

}  // namespace
