/*
 * Puts values from the far ends of each type into a save file, loads that file the way the game
 * does and checks that the loaded record fits RecordLimits. check() starts from a default record,
 * lets a callback change it, passes it through saveAndLoad() and hands the result to expectHeld().
 * The loaded record lives in the UserLocalData instance, which the tests share, so it is reset
 * before the load in saveAndLoad(). Saving needs the temporary folder, which SetUp() confirms
 * first.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "TempDataFolder.h"
#include "record/RecordLimits.h"
#include "record/RecordStore.h"
#include "record/SaveFile.h"
#include "record/SaveFileLayout.h"
#include "record/UserLocalData.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Joins several lambdas into one callable, so that std::visit picks the body by the type of the
// alternative it finds.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets Overloaded{...} work out its base types from the lambdas passed in, which an aggregate
// cannot do by itself in C++17.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The ends of each member's type, and the values around zero a file may hold.
const std::vector<double> kDoubles = {kNaN, kInf, -kInf, DBL_MAX, -DBL_MAX, -1, 1e300};
const std::vector<int64_t> kInt64s = {INT64_MIN, INT64_MAX, -1};
const std::vector<int32_t> kInt32s = {INT32_MIN, INT32_MAX, -1};
const std::vector<float> kFloats = {std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity(), FLT_MAX, -1};

// Every member within what RecordLimits allows.
void expectHeld(const UserLocalData& r, const RecordLimits& limits, const std::string& what) {
  // Any comparison with NaN is false, so the lower bound also rejects a NaN amount, not just a
  // negative one.
  for (const double amount : {r.gold, r.diamond, r.ticket}) {
    EXPECT_TRUE(amount >= 0 && amount <= RecordLimits::kMaxAmount) << what << ": " << amount;
  }
  // This amount may be negative, so being finite is the whole demand on it.
  EXPECT_TRUE(std::isfinite(r.goldOnHold)) << what;
  EXPECT_TRUE(r.volume >= 0 && r.volume <= 1) << what;
  // levelCount is one past the last level and so excluded, while enduranceCap below is itself an
  // allowed value.
  EXPECT_TRUE(r.currentLevel >= 0 && r.currentLevel < limits.levelCount) << what;
  EXPECT_TRUE(r.currentPlayDay >= 0 && r.currentPlayDay < RecordLimits::kPlayDays) << what;
  EXPECT_TRUE(r.enduranceLevel >= 0 && r.enduranceLevel <= limits.enduranceCap) << what;
  EXPECT_GE(r.tripleBallsItemNum, 0) << what;
  EXPECT_GE(r.shootBallsItemNum, 0) << what;
  for (const SkillLevelData& s : r.listSkillData) {
    const auto type = static_cast<int32_t>(s.skillType);
    // An assertion rather than an expectation, because type indexes skillCaps on the next line. It
    // leaves this helper at once, but the calling test goes on.
    ASSERT_TRUE(type >= 0 && type < kSkillTypeCount) << what;
    EXPECT_TRUE(s.skillLevel >= 0 && s.skillLevel <= limits.skillCaps[static_cast<size_t>(type)])
        << what;
  }
  // hold() changes the record it is given, so it runs on a copy. An empty answer means nothing was
  // corrected, so corrected values must themselves be within the limits.
  UserLocalData again = r;
  EXPECT_TRUE(limits.hold(again).empty()) << what << ": held twice changes it again";
}

class RecordLimitsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_folder.made()); }

  // The record written as a save file and loaded as the game loads it.
  std::vector<std::string> saveAndLoad(const UserLocalData& record) {
    SaveFile::save(m_folder.save().string(), record);
    // Without this reset, a load that left the instance untouched could pass on the values of the
    // case before.
    UserLocalData::setInstance(UserLocalData());
    return RecordStore::load();
  }

  // Saves and loads a default record altered by set, so a failure points at the one value named in
  // what. The check on messages runs one way: a changed record must come with a message, but a
  // message without a change is not caught here.
  void check(const std::string& what, const std::function<void(UserLocalData&)>& set) {
    UserLocalData record;
    set(record);
    const std::vector<std::string> told = saveAndLoad(record);
    expectHeld(UserLocalData::getInstance(), m_limits, what);
    // A value the reader keeps is left exactly as written; one it changes is told.
    if (UserLocalData::getInstance() != record) {
      EXPECT_FALSE(told.empty()) << what;
    }
  }

  TempDataFolder m_folder;
  const RecordLimits m_limits = RecordLimits::shipped();
};

// Each member of the file, one at a time, at the ends of its type.
TEST_F(RecordLimitsTest, EveryMemberAtTheEndsOfItsTypeIsHeldAtLoadingAndTold) {
  // Walking the layout's own table means that a new member of one of the four number types below
  // is tested without a change here.
  for (const SaveFileLayout::Member& m : SaveFileLayout::kMembers) {
    const std::string name(m.name);
    // The member pointer's type selects the list of values. An exact match wins over the generic
    // lambda at the end, which therefore receives the remaining kinds of member and does nothing
    // with them.
    std::visit(
        Overloaded{[&](double UserLocalData::*f) {
                     for (const double v : kDoubles)
                       check(name + "=" + std::to_string(v), [&](UserLocalData& r) { r.*f = v; });
                   },
                   [&](float UserLocalData::*f) {
                     for (const float v : kFloats)
                       check(name + "=" + std::to_string(v), [&](UserLocalData& r) { r.*f = v; });
                   },
                   [&](int32_t UserLocalData::*f) {
                     for (const int32_t v : kInt32s)
                       check(name + "=" + std::to_string(v), [&](UserLocalData& r) { r.*f = v; });
                   },
                   [&](int64_t UserLocalData::*f) {
                     for (const int64_t v : kInt64s)
                       check(name + "=" + std::to_string(v), [&](UserLocalData& r) { r.*f = v; });
                   },
                   [](auto) {}},
        m.field);
  }
  // Skill levels sit in a list rather than in plain members, so they get their own loop. Indexing
  // by t relies on a default record having an entry for each skill type.
  for (int32_t t = 0; t < kSkillTypeCount; ++t) {
    for (const int32_t v : kInt32s) {
      check("skill " + std::to_string(t) + " level " + std::to_string(v),
            [&](UserLocalData& r) { r.listSkillData[static_cast<size_t>(t)].skillLevel = v; });
    }
  }
  // Valid types run from 0 to kSkillTypeCount - 1, so -1 and kSkillTypeCount are the nearest wrong
  // values on either side.
  for (const int32_t type : {INT32_MIN, -1, kSkillTypeCount, 100'000'000, INT32_MAX}) {
    check("skill type " + std::to_string(type),
          [&](UserLocalData& r) { r.listSkillData[0].skillType = static_cast<SkillType>(type); });
  }
}

TEST_F(RecordLimitsTest, NotANumberBecomesZeroAndTheLoadSaysWhatWasCorrected) {
  UserLocalData record;
  record.gold = kNaN;
  record.diamond = -kInf;
  record.currentLevel = 1'000'000;
  record.listSkillData[0].skillType = static_cast<SkillType>(100'000'000);
  SaveFile::save(m_folder.save().string(), record);
  const RecordStore::LoadOutcome outcome = RecordStore::loadOrSetAside();
  // A record with corrected values still counts as loaded; the corrections appear in the message
  // instead.
  EXPECT_EQ(outcome.kind, RecordStore::LoadOutcome::Kind::Loaded);
  const UserLocalData& held = UserLocalData::getInstance();
  EXPECT_EQ(held.gold, 0);
  EXPECT_EQ(held.diamond, 0);
  // A level that is too high falls to the last one, not to zero: 1000000 becomes levelCount - 1.
  EXPECT_EQ(held.currentLevel, m_limits.levelCount - 1);
  // An entry of unknown type is dropped whole, as no cap exists to hold its level to, so the list
  // is one shorter.
  EXPECT_EQ(held.listSkillData.size(), record.listSkillData.size() - 1);
  for (const char* part : {"\"gold\" was nan", "\"diamond\" was -inf",
                           "\"currentLevel\" was 1000000", "skill type 100000000"}) {
    EXPECT_NE(outcome.message.find(part), std::string::npos) << outcome.message;
  }
  // A record that needed nothing loads without a word.
  SaveFile::save(m_folder.save().string(), UserLocalData());
  EXPECT_EQ(RecordStore::loadOrSetAside().message, "");
}

}  // namespace
