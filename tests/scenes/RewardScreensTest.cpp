/*
 * Drives the wheel of fortune, piggy bank and VIP screens inside the shipped game scene and checks
 * what they charge and pay. Tests write balances into the shared UserLocalData record, open a
 * screen, step frames until its animation has run out, press a button or call its handler, then
 * read the record back. Since payments arrive frames after the press, the number of steps between
 * press and check matters. The last suite swaps renderers to save pictures of the same screens at
 * two sizes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ShippedSceneTest.h"
#include "platform/core/NullRenderer.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/services/AdService.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"
#include "play/control/StageSelectScreen.h"
#include "progress/PiggyBankPanelBehavior.h"
#include "progress/VictoryPanelBehavior.h"
#include "progress/VipPanelBehavior.h"
#include "progress/WheelOfFortunePanelBehavior.h"
#include "record/LargeNumber.h"
#include "record/RewardContent.h"
#include "scenes/RewardScreensBuilder.h"
#include "tests/support/CaseName.h"

namespace {

using RSB = RewardScreensBuilder;
constexpr int kSettle = 40;  // frames for a show animation to run out

// The shipped game scene with the stage panel closed; the reward screens are opened as the
// result screens open them.
class RewardScreensTest : public ShippedSceneTest {
 protected:
  RewardScreensTest() : ShippedSceneTest("brickwave_reward_screens") {}

  // The base SetUp has to run first, because gm() looks the monitor up in the world's scene. The
  // stage panel then gets its full hide animation before a test starts.
  void SetUp() override {
    ShippedSceneTest::SetUp();
    gm().wiring().selectStage->hide();
    world.step(kSettle);
  }
  GameMonitor& gm() { return *GameMonitor::in(world.scene()); }
  VictoryPanelBehavior& victory() { return as<VictoryPanelBehavior>(gm().wiring().victoryPanel); }
  // Passing true makes find return switched-off objects too, so a screen can be reached before it
  // is shown or after it has faded out. The result is dereferenced directly, so the name must
  // exist in the scene and carry that component.
  template <class Screen>
  Screen& screen(const char* name) {
    return *world.scene().find(name, true)->getComponent<Screen>();
  }
  WheelOfFortunePanelBehavior& wheel() {
    return screen<WheelOfFortunePanelBehavior>(RSB::kWheelPanel);
  }
  PiggyBankPanelBehavior& piggy() { return screen<PiggyBankPanelBehavior>(RSB::kPiggyBankPanel); }
  VipPanelBehavior& vip() { return screen<VipPanelBehavior>(RSB::kVipPanel); }
  static SceneObject& button(const Component& s, const std::string& name) {
    return *s.sceneObject().findChild("Panel/" + name);
  }
  // Every segment pays gold: segment k pays k + 1, so the gold tells what was paid.
  void payGoldBySegment() {
    for (size_t k = 0; k < 6; ++k) {
      wheel().listItem[k] = BonusItem::Gold;
      wheel().listAmount[k] = static_cast<int>(k) + 1;
    }
  }
  static UserLocalData& player() { return UserLocalData::getInstance(); }
};

// One opening balance with the wheel's expected state. ticketButton says whether the ticket button
// is switched on, ticketUsable whether it also accepts a press; with no currency at all it is on
// but not usable.
struct CostCase {
  const char* name;
  double tickets, diamonds;
  bool ticketButton, ticketUsable, diamondButton;
  bool spins;
  double ticketsAfter, diamondsAfter;
};

// RewardScreensTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class WheelCostTest : public RewardScreensTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(WheelCostTest, ChargesATicketBeforeADiamondAndRefusesWithNeither) {
  const CostCase& c = GetParam();
  player().ticket = c.tickets;
  player().diamond = c.diamonds;
  victory().showWheelPanel();
  world.step(kSettle);
  WheelOfFortunePanelBehavior& w = wheel();
  ASSERT_TRUE(w.isShowing);
  EXPECT_EQ(w.btnSpin->sceneObject().activeSelf(), c.ticketButton);
  EXPECT_EQ(w.btnSpin->isInteractable(), c.ticketUsable);
  EXPECT_EQ(w.btnSpinDiamond->sceneObject().activeSelf(), c.diamondButton);
  // Presses whichever button is on show. In the "Neither" case that is the disabled ticket button,
  // so the click itself must also leave the wheel still.
  world.click(button(w, c.diamondButton ? RSB::kSpinDiamond : RSB::kSpin));
  // Neither button may be pressed round the screen.
  if (!c.spins) {
    w.spin();
    w.spinDiamond();
  }
  EXPECT_EQ(w.isSpinning, c.spins);
  EXPECT_EQ(player().ticket, c.ticketsAfter);
  EXPECT_EQ(player().diamond, c.diamondsAfter);
  EXPECT_EQ(w.txtTicketNum->text, std::to_string(static_cast<int>(c.ticketsAfter)));
}

// With 2 tickets and 3 diamonds only a ticket goes, leaving 1 and 3; with no ticket one diamond
// goes, 3 to 2. Half a diamond does not cover the price of one and must stay 0.5, not be rounded
// or driven negative.
INSTANTIATE_TEST_SUITE_P(
    Balances, WheelCostTest,
    ::testing::Values(CostCase{"TicketFirst", 2, 3, true, true, false, true, 1, 3},
                      CostCase{"DiamondWithoutTicket", 0, 3, false, false, true, true, 0, 2},
                      CostCase{"Neither", 0, 0.5, true, false, false, false, 0, 0.5}),
    CaseName{});

// The choice of button has to be made anew on every show(). The record starts without tickets
// here, so the first opening offers the diamond button, and a ticket added while the screen is
// closed must switch it back.
TEST_F(RewardScreensTest, TheWheelTicketButtonComesBackOnceTicketsAreThere) {
  player().diamond = 2;
  wheel().show();
  EXPECT_TRUE(wheel().btnSpinDiamond->sceneObject().activeSelf());
  wheel().hide();
  world.step(kSettle);
  player().ticket = 1;
  wheel().show();
  EXPECT_TRUE(wheel().btnSpin->sceneObject().activeSelf());
  EXPECT_TRUE(wheel().btnSpin->isInteractable());
  EXPECT_FALSE(wheel().btnSpinDiamond->sceneObject().activeSelf());
}

TEST_F(RewardScreensTest, SeededSpinsFollowTheOddsAndEachPaysItsOwnSegmentOnce) {
  constexpr int kSpins = 3000;
  payGoldBySegment();
  player().ticket = kSpins;
  wheel().show();
  // A fixed seed makes the 3000 draws repeatable, so the tolerance below either holds on every run
  // or fails on every run.
  Random::seed(5);
  std::array<int, 6> count{};
  for (int i = 0; i < kSpins; ++i) {
    wheel().spin();
    // bonusIndex can be read straight after spin(): the segment is drawn when the spin starts, and
    // the turning only leads up to it.
    ++count[static_cast<size_t>(wheel().bonusIndex)];
    // One-second frames run a spin out in a few frames.
    for (int f = 0; f < 10 && wheel().isSpinning; ++f) world.step(1, 1.0f);
    // Stops at the first spin that hangs, since a following spin() would be refused and its old
    // index counted again.
    ASSERT_FALSE(wheel().isSpinning) << i;
  }
  double expectedGold = 0;
  const double odds[] = {0.53, 0.02, 0.30, 0.05, 0.05, 0.05};
  for (size_t k = 0; k < 6; ++k) {
    expectedGold += count[k] * static_cast<double>(k + 1);
    const double mean = kSpins * odds[k];
    // The count of a segment is binomial, and four standard deviations are allowed either way. For
    // odds of 0.53 the mean is 1590 and the deviation about 27.3, so counts within about 109 of
    // the mean pass.
    const double spread = 4 * std::sqrt(mean * (1 - odds[k]));
    EXPECT_NEAR(count[k], mean, spread) << "segment " << k;
  }
  // Exact comparison works because the sums are small whole numbers, which a double holds without
  // rounding. A spin paid twice, or paid for another segment, would shift the total.
  EXPECT_EQ(player().gold, expectedGold);
  EXPECT_EQ(player().ticket, 0);
}

TEST_F(RewardScreensTest, ASpinClosedAndReopenedMidTurnPaysOnceAFrameAfterTheWheelStops) {
  payGoldBySegment();
  player().ticket = 3;
  victory().showWheelPanel();
  world.step(kSettle);
  world.click(button(wheel(), RSB::kSpin));
  const int segment = wheel().bonusIndex;
  // The wheel ends after ten full turns plus 60 degrees per segment, so segment 2 stops at 3720.
  // The angle is not wrapped at 360, which lets the test wait for this exact value.
  const float end = 3600.0f + 60.0f * static_cast<float>(segment);
  world.step(60);
  EXPECT_GT(wheel().wheel->transform().localEulerAngles.z, 0);
  wheel().hide();
  world.step(kSettle);
  EXPECT_FALSE(wheel().sceneObject().activeSelf());
  // Reopened while it still turns: no second spin can start.
  wheel().show();
  EXPECT_FALSE(wheel().btnSpin->isInteractable());
  wheel().spin();
  EXPECT_EQ(player().ticket, 2);
  ASSERT_TRUE(
      world.stepUntil([&] { return wheel().wheel->transform().localEulerAngles.z == end; }, 1000));
  // On the frame where the wheel reaches its end angle nothing has been paid yet; the payment and
  // the release of the button belong to the next frame.
  EXPECT_EQ(player().gold, 0);
  world.step();
  EXPECT_EQ(player().gold, segment + 1);
  EXPECT_FALSE(wheel().isSpinning);
  EXPECT_TRUE(wheel().btnSpin->isInteractable());
  // A long run afterwards shows that closing and reopening did not leave a second payment waiting.
  world.step(600);
  EXPECT_EQ(player().gold, segment + 1);
}

enum class Claim { Plain, VideoFinished, VideoSkipped, VideoFailed };

// paid is the gain on top of the 100 gold the test starts with: a hoard of 12345 gives 12345 when
// claimed plainly and 24690 after a finished video.
struct PiggyCase {
  const char* name;
  double hoard;
  Claim claim;
  double paid;
};

class PiggyBankTest : public RewardScreensTest, public ::testing::WithParamInterface<PiggyCase> {};

TEST_P(PiggyBankTest, PaysTheHoardOnceDoubledOnlyAfterAFinishedVideo) {
  const PiggyCase& c = GetParam();
  player().goldOnHold = c.hoard;
  player().gold = 100;
  victory().showPiggyBankPanel();
  world.step(kSettle);
  PiggyBankPanelBehavior& p = piggy();
  ASSERT_TRUE(p.isShowing);
  // Video outcomes go straight to HandleShowResult, so no ad has to play. The return type is
  // deduced, so click and HandleShowResult must return the same type.
  auto claimOnce = [&] {
    switch (c.claim) {
      case Claim::Plain:
        return world.click(button(p, RSB::kClaim));
      case Claim::VideoFinished:
        return p.HandleShowResult(ShowResult::Finished);
      case Claim::VideoSkipped:
        return p.HandleShowResult(ShowResult::Skipped);
      case Claim::VideoFailed:
        return p.HandleShowResult(ShowResult::Failed);
    }
  };
  claimOnce();
  world.step(kSettle);
  EXPECT_EQ(player().gold, 100 + c.paid);
  // A skipped or failed video must leave the hoard whole, so the player can still claim it. The
  // empty hoard also takes this branch, with 0 expected on both sides.
  EXPECT_EQ(player().goldOnHold, c.paid > 0 ? 0 : c.hoard);
  EXPECT_EQ(p.txtGoldNum->text,
            c.paid > 0 ? "GOLD: 0.00" : "GOLD: " + LargeNumber::ToShortString(c.hoard));
  // The same claim again, or a late video result, finds the hoard gone.
  claimOnce();
  world.step(kSettle);
  EXPECT_EQ(player().gold, 100 + c.paid);
}

INSTANTIATE_TEST_SUITE_P(Claims, PiggyBankTest,
                         ::testing::Values(PiggyCase{"Plain", 12345, Claim::Plain, 12345},
                                           PiggyCase{"FinishedVideo", 12345, Claim::VideoFinished,
                                                     24690},
                                           PiggyCase{"SkippedVideo", 12345, Claim::VideoSkipped, 0},
                                           PiggyCase{"FailedVideo", 12345, Claim::VideoFailed, 0},
                                           PiggyCase{"EmptyHoard", 0, Claim::VideoFinished, 0}),
                         CaseName{});

TEST_F(RewardScreensTest, TheClaimPaysAtTheAnimationsPayOutMomentAndCoinsFly) {
  player().goldOnHold = 3000;
  piggy().show();
  world.step(kSettle);
  world.click(button(piggy(), RSB::kClaim));
  // The press only starts the animation; the hoard is still whole here, and gold and hoard change
  // together at the later pay-out moment.
  EXPECT_EQ(player().goldOnHold, 3000);
  ASSERT_TRUE(world.stepUntil([&] { return player().goldOnHold == 0; }, 60));
  EXPECT_EQ(player().gold, 3000);
  // One coin a frame, one per thousand gold; each goes when it has landed.
  const Transform& coins = piggy().sceneObject().findChild("Panel/Coins")->transform();
  world.step(5);
  // 3000 gold makes three coins. Five frames are enough to launch them all and too few for the
  // first to land.
  EXPECT_EQ(coins.childCount(), 3);
  world.step(60);
  EXPECT_EQ(coins.childCount(), 0);
}

TEST_F(RewardScreensTest, TheVipBundleComesOncePerDayWithItsCountdown) {
  VipPanelBehavior& v = vip();
  victory().showVipPanel();
  world.step(kSettle);
  ASSERT_TRUE(v.isShowing);
  world.click(button(v, RSB::kCollect));
  // The tickets at once, the four entries 0.4 s apart.
  EXPECT_EQ(player().ticket, 5);
  // The wait must outlast all four delayed entries. At 60 frames a second, 110 frames are about
  // 1.8 s, more than four gaps of 0.4 s.
  world.step(110);
  EXPECT_EQ(player().gold, RewardContent::shared().vipGold);
  EXPECT_EQ(player().diamond, 5);
  EXPECT_EQ(player().tripleBallsItemNum, 10);
  EXPECT_EQ(player().shootBallsItemNum, 30);
  EXPECT_FALSE(v.isPaying());
  const int64_t collected = player().lastVipRewardTime;
  EXPECT_EQ(collected, world.clock().nowTicks());
  struct Moment {
    int64_t seconds;
    const char* countdown;
    bool usable;
  };
  // Seconds since the stamp, with the text and button state expected then. At 86399 s one second
  // is left, shown as "0:00:01" with an unpadded hour; at exactly 86400 s the text is empty and
  // the button works.
  const Moment kMoments[] = {{0, "24:00:00", false},
                             {3600, "23:00:00", false},
                             {86399, "0:00:01", false},
                             {86400, "", true}};
  for (const Moment& m : kMoments) {
    // Set from the stamp, not advanced from the previous row, so the offsets do not add up.
    world.clock().set(collected + m.seconds * Clock::kTicksPerSecond);
    world.step();
    EXPECT_EQ(v.time->text, m.countdown) << m.seconds;
    EXPECT_EQ(v.btnVipReward->isInteractable(), m.usable) << m.seconds;
  }
  // The last row left the clock a full day after the stamp, so this press collects a second
  // bundle: 5 + 5 tickets.
  world.click(button(v, RSB::kCollect));
  EXPECT_EQ(player().ticket, 10);
  world.step(110);
  EXPECT_EQ(player().gold, 2 * RewardContent::shared().vipGold);
  // A press before the next day has passed, whatever the button, pays nothing.
  world.clock().advanceSeconds(10);
  v.onCollectClicked();
  world.step(110);
  EXPECT_EQ(player().ticket, 10);
  EXPECT_EQ(player().gold, 2 * RewardContent::shared().vipGold);
}

struct ShotSize {
  const char* name;
  int width, height;
};

class RewardScreenShots : public RewardScreensTest, public ::testing::WithParamInterface<ShotSize> {
 protected:
  void SetUp() override {
    RewardScreensTest::SetUp();
    // Drawn only for the shots: software drawing of every frame would be slow.
    world.engine().setRenderer(std::make_unique<NullRenderer>(GetParam().width, GetParam().height));
    // BRICKWAVE_SCREENSHOTS keeps them for looking at; the test's temp folder goes at its end.
    const char* keep = std::getenv("BRICKWAVE_SCREENSHOTS");
    // The size name keeps the two runs apart: with the variable set to "shots", the wheel picture
    // of the small run is shots/reward_screens_Small/wheel.png.
    dir = (keep ? std::string(keep) + "/" : ::testing::TempDir()) + "reward_screens_" +
          GetParam().name;
    std::filesystem::create_directories(dir);
  }
  void shot(const std::string& name) {
    auto r = std::make_unique<OffscreenRenderer>(GetParam().width, GetParam().height);
    // The reference is taken before the move empties the pointer. The engine owns the renderer
    // from then on, so the picture must be saved before the next setRenderer replaces it.
    OffscreenRenderer& out = *r;
    world.engine().setRenderer(std::move(r));
    world.step();
    out.saveScreenshot(dir + "/" + name + ".png");
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + name + ".png"));
    world.engine().setRenderer(std::make_unique<NullRenderer>(GetParam().width, GetParam().height));
  }
  std::string dir;
};

// Drawn for looking at: the wheel mid-turn, a bonus pop-up, the piggy bank and the VIP screen.
TEST_P(RewardScreenShots, TheRewardScreensAreDrawn) {
  player().ticket = 2;
  player().goldOnHold = 12345;
  wheel().show();
  world.step(kSettle);
  shot("wheel");
  world.click(button(wheel(), RSB::kSpin));
  world.step(50);
  shot("wheel-mid-turn");
  ASSERT_TRUE(world.stepUntil([&] { return !wheel().isSpinning; }, 1000));
  // The pop-up opens when the spin ends, so a few frames pass before the picture to let it appear.
  world.step(12);
  shot("wheel-bonus-pop-up");
  wheel().hide();
  piggy().show();
  world.step(kSettle);
  shot("piggy-bank");
  world.click(button(piggy(), RSB::kClaim));
  world.step(30);
  shot("piggy-bank-coins");
  piggy().hide();
  vip().show();
  world.step(kSettle);
  shot("vip");
  world.click(button(vip(), RSB::kCollect));
  world.step(30);
  shot("vip-collected");
}

INSTANTIATE_TEST_SUITE_P(Sizes, RewardScreenShots,
                         ::testing::Values(ShotSize{"Small", 540, 960},
                                           ShotSize{"Large", 720, 1280}),
                         CaseName{});

}  // namespace
