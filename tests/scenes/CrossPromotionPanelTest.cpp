/*
 * Drives the built game scene through its cross-promotion panel and its rating prompt, and checks
 * which link each of them opens. The fixture swaps in a link opener that writes addresses to a
 * list of its own, so a tap is judged by that list's exact content. The panel test runs open,
 * watch, tap and close once per app in the same world, so the second pass also covers opening
 * after a close. The app is drawn at random while frames are stepped, which is why the random
 * source is seeded between opening the panel and stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menus/RateUsDialogBehavior.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Services.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "play/field/GameUtils.h"
#include "record/GameContent.h"
#include "record/UserLocalData.h"
#include "scenes/CrossPromotionBuilder.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/PlayFieldFxBuilder.h"
#include "scenes/ResultScreensBuilder.h"
#include "services/CrossPromotionVideo.h"
#include "tests/support/TestWorld.h"

namespace {

using Names = CrossPromotionBuilder;

// Borrows the fixture's list without owning it; TearDown resets Services while that list still
// exists. Returning true tells the caller that the address was opened.
struct RecordingOpener final : LinkOpener {
  std::vector<std::string>* opened;
  explicit RecordingOpener(std::vector<std::string>* o) : opened(o) {}
  bool openURL(std::string_view url) override {
    opened->emplace_back(url);
    return true;
  }
};

// The shipped game scene drawn offscreen at 540 x 960, its panel worked with the pointer.
class CrossPromotionPanelTest : public ::testing::Test {
 protected:
  static constexpr int kSettle = 40;

  void SetUp() override {
    UserLocalData::setInstance(UserLocalData());
    // The folder is set before the save path is asked for, so the removal below aims at this
    // test's own folder and a save from an earlier run takes no part.
    DataFolder::setPath(::testing::TempDir() + "brickwave_cross_promotion");
    std::filesystem::remove(GameUtils::savePath());
    Services::setLinkOpener(std::make_unique<RecordingOpener>(&opened));
    auto r = std::make_unique<OffscreenRenderer>(540, 960);
    // The engine takes the renderer over, so the pointer used for screenshots is taken before the
    // move and is good only while the engine keeps that renderer.
    out = r.get();
    world.engine().setRenderer(std::move(r));
    world.engine().registerScene(GameSceneBuilder::kSceneName, [](Scene& s) {
      GameSceneBuilder::build(s, GameContent::shared());
    });
    world.engine().openScene(GameSceneBuilder::kSceneName);
    world.step(kSettle);
  }
  void TearDown() override {
    Services::reset();
    DataFolder::setPath("");
  }
  SceneObject& named(const std::string& name) {
    SceneObject* o = world.scene().find(name, true);
    // A reference can't report a miss and ASSERT_ macros need a void function, so a throw ends the
    // test here.
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  CrossPromotionVideo& promo() { return *named(Names::kPanel).getComponent<CrossPromotionVideo>(); }
  SceneObject& screenPart(const std::string& name) {
    return *named(Names::kScreen).findChild("Panel/" + name);
  }

  TestWorld world;
  OffscreenRenderer* out = nullptr;
  std::vector<std::string> opened;
};

// The first seed of the game's random source whose first draw of 0..99 picks that app.
uint64_t seedPicking(bool firstApp) {
  for (uint64_t s = 1;; ++s) {
    // Every candidate starts a fresh sequence and spends its first number: 0 to 49 stands for the
    // first app, 50 to 99 for the second. The caller has to seed again with the result, or the
    // panel would get the second number.
    Random::seed(s);
    if ((Random::range(0, 100) < 50) == firstApp) return s;
  }
}

// Opened twice, once for each app: the clip on the screen is the chosen app's and plays, a
// tap on it opens that app's link and nothing else, and the close button hides the panel.
TEST_F(CrossPromotionPanelTest, MoreGamesOpensThePanelWhoseClipTapOpensThatAppsLink) {
  const GameContent& content = GameContent::shared();
  ASSERT_FALSE(promo().isShowing()) << "the game scene's panel waits for its button";
  EXPECT_FALSE(named(Names::kScreen).activeSelf());
  for (const bool first : {true, false}) {
    opened.clear();
    named(PlayFieldFxBuilder::kCrossButtonName).getComponent<UIButton>()->onClick.invoke();
    ASSERT_TRUE(promo().isShowing());
    Random::seed(seedPicking(first));
    world.step(kSettle);
    ASSERT_TRUE(promo().vid->isPlaying()) << "the clip starts when the panel has shown";
    const std::string& link = first ? content.firstAppLink : content.secondAppLink;
    const VideoClip& expected = first ? promo().firstAppClip : promo().secondAppClip;
    EXPECT_EQ(promo().link, link);
    EXPECT_EQ(promo().vid->clip().name, expected.name);

    const UIImage& image = *screenPart(Names::kVideo).getComponent<UIImage>();
    const auto isClipFrame = [&](uint32_t t) {
      return std::find(expected.frames.begin(), expected.frames.end(), t) != expected.frames.end();
    };
    // The picture is looked up among the expected clip's frames, so one from the other app's clip
    // fails. Twelve frames later it must still be from this clip, yet differ.
    const uint32_t before = image.texture;
    EXPECT_TRUE(isClipFrame(before)) << expected.name;
    world.step(12);
    EXPECT_TRUE(isClipFrame(image.texture)) << expected.name;
    EXPECT_NE(image.texture, before) << "the clip stands still";
    const char* keep = std::getenv("BRICKWAVE_SHOTS");
    const std::string dir = keep && *keep ? keep : ::testing::TempDir() + "brickwave_screens";
    std::filesystem::create_directories(dir);
    out->saveScreenshot(dir + "/cross_promotion_" + expected.name + ".png");

    world.click(screenPart(Names::kVideo));
    EXPECT_EQ(opened, std::vector<std::string>{link}) << "one tap, that app's link";
    world.click(screenPart(Names::kClose));
    EXPECT_FALSE(promo().isShowing());
    // The panel stops counting as showing at once, but its object and its clip are checked only
    // after the closing frames have run.
    world.step(kSettle);
    EXPECT_FALSE(named(Names::kScreen).activeSelf());
    EXPECT_FALSE(promo().vid->isPlaying());
    EXPECT_EQ(opened.size(), 1u) << "closing opened a link";
  }
}

TEST_F(CrossPromotionPanelTest, TheRatingPromptOpensTheGamesOwnStorePage) {
  auto& rate = *named(ResultScreensBuilder::kRateUsDialog).getComponent<RateUsDialogBehavior>();
  EXPECT_FALSE(GameContent::shared().gameLink.empty());
  rate.rateNow();
  EXPECT_EQ(opened, std::vector<std::string>{GameContent::shared().gameLink});
}

}  // namespace
