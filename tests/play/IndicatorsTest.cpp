/*
 * Checks the small on-screen indicators by themselves: the row of skill points, the sweeping power
 * bar, the pop-up notifications and the level-up banner. Each test builds just the UI objects it
 * needs under one shared canvas, then calls the component or steps the world. The timed tests
 * count frames at 60 to the second, so half a second of animation is 30 steps. Only the banner
 * test needs a GameMonitor, which it adds bare, without the full game scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "play/control/GameMonitor.h"
#include "play/field/LevelUpEffect.h"
#include "play/field/NotificationBehavior.h"
#include "play/field/PowerBarBehavior.h"
#include "play/field/SkillIndicatorBehavior.h"
#include "record/UserLocalData.h"
#include "tests/support/TestWorld.h"

namespace {

class IndicatorsTest : public ::testing::Test {
 protected:
  void SetUp() override { UserLocalData::setInstance(UserLocalData()); }

  SceneObject& uiObject(const std::string& name, SceneObject* parent) {
    SceneObject& o = scene().createObject(name, parent);
    o.addComponent<RectTransform>();
    return o;
  }
  // Made on first use and then kept, so a test that asks for it again puts its objects under the
  // same canvas.
  SceneObject& canvas() {
    if (!m_canvas) {
      SceneObject& c = scene().createObject("Canvas");
      c.addComponent<Canvas>();
      m_canvas = c;
    }
    return *m_canvas;
  }
  // Fills listPoint in index order, which is the order the points light up in. Nothing is
  // refreshed here, so a test must call a method that redraws before it reads what is shown.
  SkillIndicatorBehavior& indicatorWith(int images) {
    SceneObject& row = uiObject("Indicator", &canvas());
    SkillIndicatorBehavior& s = row.addComponent<SkillIndicatorBehavior>();
    for (int i = 0; i < images; ++i) {
      s.listPoint.push_back(uiObject("P" + std::to_string(i), &row).addComponent<UIImage>());
    }
    return s;
  }
  // Reads each image's own active flag, not whether its parents are active too.
  static std::vector<bool> shown(const SkillIndicatorBehavior& s) {
    std::vector<bool> out;
    for (const Ref<UIImage>& i : s.listPoint) out.push_back(i->sceneObject().activeSelf());
    return out;
  }
  Scene& scene() { return world.scene(); }

  TestWorld world;
  Ref<SceneObject> m_canvas;
};

TEST_F(IndicatorsTest, SkillIndicatorShowsTheFirstPointImages) {
  SkillIndicatorBehavior& s = indicatorWith(5);
  s.point = 3;
  // Setting point directly needs an explicit refresh; increasePoint, decreasePoint and reset below
  // redraw by themselves.
  s.refresh();
  EXPECT_EQ(shown(s), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_FALSE(s.isFull());
  // 3 + 2 = 5 fills the row exactly; taking 4 away then leaves only the first image.
  s.increasePoint(2);
  EXPECT_EQ(shown(s), std::vector<bool>(5, true));
  EXPECT_TRUE(s.isFull());
  s.decreasePoint(4);
  EXPECT_EQ(shown(s), (std::vector<bool>{true, false, false, false, false}));
  s.reset();
  EXPECT_EQ(s.point, 0);
  EXPECT_EQ(shown(s), std::vector<bool>(5, false));
}

TEST_F(IndicatorsTest, SkillIndicatorBeyondEitherEndShowsAllOrNothing) {
  SkillIndicatorBehavior& s = indicatorWith(3);
  const std::vector<std::pair<int, std::vector<bool>>> cases = {
      {-2, {false, false, false}}, {0, {false, false, false}}, {9, {true, true, true}}};
  for (const auto& [point, want] : cases) {
    s.point = point;
    s.refresh();
    EXPECT_EQ(shown(s), want) << "point " << point;
    // Full means at least as many points as images, so 9 points over 3 images still count as full.
    EXPECT_EQ(s.isFull(), point >= 3) << "point " << point;
  }
}

// The bar turns at both ends without resting: 100 frames up, 100 down, and the next frame already
// reads 1.
TEST_F(IndicatorsTest, PowerBarSweepsUpAndBackDownOneUnitPerFrame) {
  SceneObject& bar = uiObject("Bar", &canvas());
  UISlider& slider = bar.addComponent<UISlider>();
  slider.setMaxValue(100);
  bar.addComponent<PowerBarBehavior>().powerBar = slider;
  world.step(100);
  EXPECT_FLOAT_EQ(slider.value(), 100);
  world.step(50);
  EXPECT_FLOAT_EQ(slider.value(), 50);
  world.step(50);
  EXPECT_FLOAT_EQ(slider.value(), 0);
  world.step(1);
  EXPECT_FLOAT_EQ(slider.value(), 1);
  // The restart takes effect at once, with no frame needed in between.
  bar.getComponent<PowerBarBehavior>()->restart();
  EXPECT_FLOAT_EQ(slider.value(), 0);
}

// The clip lasts 30 frames and the second pop-up starts 15 after the first. After 20 more the
// first is at 35 and gone while the second is at 20; another 20 take the second to 40, past its
// end.
TEST_F(IndicatorsTest, EachNotificationIsItsOwnPopUpAndGoesWhenItsAnimationEnds) {
  const Template popUp("Notification", [](SceneObject& root) {
    root.addComponent<RectTransform>();
    Animator& a = root.addComponent<Animator>();
    a.addState(AnimationClip::fadeIn("show", 0.5f, "doneHide"));
    NotificationBehavior& n = root.addComponent<NotificationBehavior>();
    SceneObject& text = root.scene().createObject("Text", &root);
    text.addComponent<RectTransform>();
    n.txt = text.addComponent<UILabel>();
  });
  SceneObject& container = uiObject("Notifications", &canvas());
  NotificationBehavior* first =
      scene().instantiate(popUp, &container).getComponent<NotificationBehavior>();
  first->playShow("New Skill Unlocked!!!");
  world.step(15);
  NotificationBehavior* second =
      scene().instantiate(popUp, &container).getComponent<NotificationBehavior>();
  second->playShow("Another");
  EXPECT_EQ(first->txt->text, "New Skill Unlocked!!!");
  EXPECT_EQ(second->txt->text, "Another");
  // The raw pointers would dangle once the pop-ups are destroyed; a Ref tests false instead, so
  // the checks below go through these.
  const Ref<NotificationBehavior> a = *first, b = *second;
  world.step(20);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  world.step(20);
  EXPECT_FALSE(b);
  EXPECT_EQ(container.transform().childCount(), 0);
}

// The one-second clip has its shown event at frame 30 and its end at frame 60. The checks fall at
// frames 20, 35 and 75: still playing, level ended, banner hidden.
TEST_F(IndicatorsTest, LevelUpBannerReportsItsShownMomentToTheController) {
  GameMonitor& gm =
      scene().createObject(std::string(GameMonitor::kObjectName)).addComponent<GameMonitor>();
  SceneObject& banner = uiObject("LevelUp", &canvas());
  Animator& anim = banner.addComponent<Animator>();
  AnimationClip clip("levelup", 1);
  clip.key(AnimationClip::Property::Scale, 0, 0).key(AnimationClip::Property::Scale, 1, 1);
  anim.addState(clip.event(0.5f, "levelUpShowComplete").endEvent("levelUpHideComplete"));
  LevelUpEffect& effect = banner.addComponent<LevelUpEffect>();
  world.step();
  // The banner's report can only be observed if the scene's lookup yields this very monitor, so
  // that is settled before the banner starts.
  ASSERT_EQ(GameMonitor::in(scene()), &gm);
  effect.showLevelUp();
  EXPECT_TRUE(anim.isPlaying("levelup"));
  world.step(20);
  EXPECT_TRUE(gm.isPlaying());
  // The banner's shown moment ends the level as won.
  world.step(15);
  EXPECT_FALSE(gm.isPlaying());
  world.step(40);
  EXPECT_FALSE(banner.activeSelf());
}

}  // namespace
