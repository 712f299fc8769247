/*
 * Shows the victory screen again and again and checks what opens with it: the item reward panel,
 * by the parity of the level reached, and the unlock banner, by the level together with the flags
 * the player already holds. The player's fields are set before showAndSettle, because that showing
 * reads them. One set of screens serves all rounds, so each round hides what it opened and steps
 * the world before the next.
 */
#include <string>
#include <vector>

#include "progress/RewardPanelBehavior.h"
#include "progress/VictoryPanelBehavior.h"
#include "tests/progress/ResultScreensFixture.h"

namespace {

// The fixture's screens plus the victory screen and the item reward panel, wired into the
// controller as the game scene wires them.
class VictoryPanelTest : public ResultScreensFixture {
 protected:
  void SetUp() override {
    ResultScreensFixture::SetUp();
    victory = resultScreen<VictoryPanelBehavior>("VictoryPanel");
    victory->unlockPanel = unlockPanel;
    reward = screen<RewardPanelBehavior>("RewardPanel");
    gm->wiring().victoryPanel = victory;
    gm->wiring().rewardPanel = reward;
  }

  Ref<VictoryPanelBehavior> victory;
  Ref<RewardPanelBehavior> reward;
};

TEST_F(VictoryPanelTest, TheItemRewardPanelOpensOnlyOnAnEvenReachedLevel) {
  EXPECT_FALSE(victory->sceneObject().activeSelf());
  for (int level : {1, 2, 3, 4}) {
    player().currentLevel = level;
    showAndSettle(*victory);
    EXPECT_EQ(reward->isShowing, level % 2 == 0) << "level " << level;
    // Left open after level 2, the panel would still be showing at level 3, where the check wants
    // it closed.
    if (reward->isShowing) reward->hide();
    victory->hide();
    world.step(kAnimFrames);
  }
  EXPECT_EQ(gm->playNum(), 4);
}

struct BannerCase {
  int currentLevel;
  bool piggy, wheel, challenge;  // unlocked before
  int banner;                    // feature shown, -1 none
  bool piggyAfter, wheelAfter, challengeAfter;
};

TEST_F(VictoryPanelTest, AVictoryAnnouncesAtMostOneNewFeature) {
  // A banner needs its exact level and a flag not yet set. Level 10 without the piggy bank
  // announces only feature 1 and leaves the piggy bank locked, so a level that was passed earlier
  // is not caught up.
  const std::vector<BannerCase> cases = {
      {6, false, false, false, 0, true, false, false},
      {6, true, false, false, -1, true, false, false},
      {10, false, false, false, 1, false, true, false},
      {15, true, true, false, 2, true, true, true},
      {15, true, true, true, -1, true, true, true},
      {7, false, false, false, -1, false, false, false},
  };
  for (const BannerCase& c : cases) {
    player().currentLevel = c.currentLevel;
    player().hasUnlockedPiggyBank = c.piggy;
    player().hasUnlockedWheel = c.wheel;
    player().hasUnlockedChallenge = c.challenge;
    // Emptied so that a matching name must have been written by this showing, not left by an
    // earlier row.
    unlockPanel->unlockedFeatureName->text.clear();
    showAndSettle(*victory);
    const std::string label = "level " + std::to_string(c.currentLevel);
    EXPECT_EQ(unlockPanel->isShowing, c.banner >= 0) << label;
    if (c.banner >= 0) {
      EXPECT_EQ(unlockPanel->unlockedFeatureName->text,
                unlockPanel->listUnlockedFeaturesName[c.banner])
          << label;
    }
    EXPECT_EQ(player().hasUnlockedPiggyBank, c.piggyAfter) << label;
    EXPECT_EQ(player().hasUnlockedWheel, c.wheelAfter) << label;
    EXPECT_EQ(player().hasUnlockedChallenge, c.challengeAfter) << label;
    // The feature buttons follow the unlocks of this very showing.
    EXPECT_EQ(victory->btnPiggyBank->sceneObject().activeSelf(), c.piggyAfter) << label;
    EXPECT_EQ(victory->btnWheel->sceneObject().activeSelf(), c.wheelAfter) << label;
    unlockPanel->hide();
    victory->hide();
    world.step(kAnimFrames);
  }
}

}  // namespace
