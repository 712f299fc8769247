/*
 * Parses small reward documents and checks that the wheel's six segments and the VIP gold are
 * read, and that a wrong document raises a ContentError naming the file and the field. wheelOf()
 * wraps segments into a document, and kFive supplies five good ones, so a case need only add a
 * sixth. The last test loads the content folder's own rewards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ContentFolder.h"
#include "record/GameContent.h"
#include "record/RewardContent.h"
#include "tests/support/CaseName.h"

namespace {

std::string wheelOf(const std::string& segments) {
  return R"({"wheel": [)" + segments + "]}";
}

// One segment short of a wheel. Used alone it is the case with too few segments; with one more
// appended, a fault in that one is reported at wheel[5].
constexpr const char* kFive = R"({"item": "Gold", "amount": 1}, {"item": "Gold", "amount": 2},
  {"item": "Gold", "amount": 3}, {"item": "Gold", "amount": 4}, {"item": "Gold", "amount": 5})";

TEST(RewardContentTest, ReadsTheSixSegmentsInOrder) {
  const RewardContent c = RewardContent::parse(
      wheelOf(std::string(kFive) + R"(, {"item": "MoreShootBall", "amount": 15})"), "r.json");
  EXPECT_EQ(c.wheel[0].amount, 1);
  EXPECT_EQ(c.wheel[4].amount, 5);
  EXPECT_EQ(c.wheel[5].item, BonusItem::MoreShootBall);
  EXPECT_EQ(c.wheel[5].amount, 15);
  EXPECT_EQ(c.vipGold, 50'000) << "the VIP allowance's own gold when the file names none";
}

TEST(RewardContentTest, ReadsTheVipAllowancesGold) {
  const std::string six = std::string(kFive) + R"(, {"item": "Gold", "amount": 6})";
  // 2000 differs from the default of 50000, so the test fails if the file's value is ignored.
  EXPECT_EQ(
      RewardContent::parse(R"({"vip": {"gold": 2000}, "wheel": [)" + six + "]}", "r.json").vipGold,
      2000);
}

// field is looked for as part of the message. Where the text does not parse at all there is no
// field to name, so it holds the parser complaint instead.
struct BadCase {
  const char* name;
  std::string text;
  const char* field;  // the message names it
};

class RewardContentBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(RewardContentBadTest, IsRefusedNamingTheFileAndTheField) {
  try {
    (void)RewardContent::parse(GetParam().text, "rewards.json");
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("rewards.json"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().field), std::string::npos) << what;
  }
}

// The amount 1e400 does not fit a double, so parsing fails before the segments are counted, and
// its single segment is not what gets reported. An amount must be a whole number of at least 1,
// which rules out 0 and 2.5.
INSTANTIATE_TEST_SUITE_P(
    Documents, RewardContentBadTest,
    ::testing::Values(
        BadCase{"NotJson", "{", "not valid JSON"},
        BadCase{"NumberTooLarge", wheelOf(R"({"item": "Gold", "amount": 1e400})"),
                "not valid JSON"},
        BadCase{"NoWheel", "{}", "wheel"}, BadCase{"FiveSegments", wheelOf(kFive), "wheel"},
        BadCase{"UnknownKind", wheelOf(std::string(kFive) + R"(, {"item": "Ticket", "amount": 1})"),
                "wheel[5].item"},
        BadCase{"ZeroAmount", wheelOf(std::string(kFive) + R"(, {"item": "Gold", "amount": 0})"),
                "wheel[5].amount"},
        BadCase{"NoAmount", wheelOf(std::string(kFive) + R"(, {"item": "Gold"})"),
                "wheel[5].amount"},
        BadCase{"FractionalAmount",
                wheelOf(std::string(kFive) + R"(, {"item": "Gold", "amount": 2.5})"),
                "wheel[5].amount"},
        BadCase{"VipNoObject",
                R"({"vip": 2000, "wheel": [)" + std::string(kFive) +
                    R"(, {"item": "Gold", "amount": 6}]})",
                "vip"},
        BadCase{"VipGoldZero",
                R"({"vip": {"gold": 0}, "wheel": [)" + std::string(kFive) +
                    R"(, {"item": "Gold", "amount": 6}]})",
                "vip.gold"}),
    CaseName{});

// Any exception fails this test, so a mistake in the shipped rewards shows up here rather than in
// the game.
TEST(ShippedContentTest, TheWheelsSegmentsLoad) {
  EXPECT_NO_THROW((void)RewardContent::load(ContentFolder::path()));
}

}  // namespace
