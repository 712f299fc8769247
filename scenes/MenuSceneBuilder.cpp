/*
 * Assembles the menu scene and holds the layout of its daily reward panel. The play button and the
 * reward panel's collect button only forward a press, through a captured reference, to the
 * behaviour that does the work. The object that carries the menu's driver is made early so the
 * play button can capture it, but the driver itself is attached at the very end and is given the
 * reward panel. Days count from zero throughout the code and from one in object names and labels.
 */
#include "scenes/MenuSceneBuilder.h"

#include <fmt/format.h>

#include "menus/DailyRewardItemBehavior.h"
#include "menus/DailyRewardPanelBehavior.h"
#include "menus/MainMenuBehavior.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "record/GameContent.h"
#include "scenes/CrossPromotionBuilder.h"
#include "scenes/FaderBuilder.h"
#include "scenes/FlowSceneKit.h"
#include "scenes/GameSoundBuilder.h"
#include "scenes/ScreenKit.h"

namespace {
constexpr Vec2 kPanelSize{1000, 1300};
constexpr Vec2 kItemSize{225, 340};
// Item width plus a gap of 10. Four items take 3 * 235 + 225 = 930 units, which fits the panel's
// 1000.
constexpr float kItemStep = 235;
constexpr float kMarkerBar = 12;
constexpr float kShowSeconds = 0.3f;
// Far enough that no part of a parked marker reaches the screen.
constexpr Vec3 kMarkerHidePos{-4000, -4000, 0};
constexpr Color kItem{0.16f, 0.19f, 0.29f, 1};
constexpr Color kLastDay{0.3f, 0.22f, 0.42f, 1};

// Days 1 to 4 in the upper row, 5 to 7 in the lower one, centred.
Vec2 itemPosition(int day) {
  // Day is zero-based: day 3 closes the upper row, and day 4 starts the lower one at column 0.
  const bool upper = day < 4;
  const int column = upper ? day : day - 4;
  const float columns = upper ? 4.0f : 3.0f;
  // Subtracting half the span centres either row on x = 0: four columns land at -352.5, -117.5,
  // 117.5 and 352.5, three at -235, 0 and 235.
  return {(static_cast<float>(column) - (columns - 1) / 2) * kItemStep, upper ? 230.0f : -140.0f};
}

// Whole amounts with their thousands grouped: "50,000 gold".
std::string amount(double n, const char* one, const char* many) {
  // Rounded to a whole number and written without an exponent, so the string holds just the digits
  // to group. Expects n to be zero or more, as a sign would be counted as a digit.
  const std::string digits = fmt::format("{:.0f}", n);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: for 50000 that is
    // at i = 2, with three left. The i > 0 test keeps "100" from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return fmt::format("{} {}", grouped, n == 1 ? one : many);
}
}  // namespace

void MenuSceneBuilder::registerWith(Engine& engine) {
  engine.registerScene(kSceneName, &build);
}

// Takes the zero-based day that rewardOfDay expects. The lines keep a fixed order, and a day that
// pays nothing gives an empty string.
std::string MenuSceneBuilder::rewardText(int pDay) {
  const DailyRewardPanelBehavior::Reward r = DailyRewardPanelBehavior::rewardOfDay(pDay);
  std::string text;
  // Skips a zero amount altogether. The line break goes in front of every line but the first, so
  // the text never ends with one.
  auto line = [&](double n, const char* one, const char* many) {
    if (n == 0) return;
    if (!text.empty()) text += '\n';
    text += amount(n, one, many);
  };
  line(r.shootBalls, "shoot ball", "shoot balls");
  line(r.tripleBalls, "triple ball", "triple balls");
  line(r.gold, "gold", "gold");
  line(r.diamonds, "diamond", "diamonds");
  // Both ticket counts are added first, so they share one line and the plural follows their sum.
  line(r.tickets + r.moreTickets, "ticket", "tickets");
  return text;
}

void MenuSceneBuilder::build(Scene& scene) {
  SceneObject& canvas = FlowSceneKit::backdrop(scene, "MenuCanvas");
  UILabel& title =
      ScreenKit::label(scene, canvas, "Title", {0, 520}, {1000, 220}, 160, FlowSceneKit::kGameName);
  title.color = ScreenKit::kGold;
  ScreenKit::label(scene, canvas, "Tagline", {0, 360}, {900, 80}, 44,
                   "drag the pad, break the wall");
  // The menu's driver comes last; the button finds it when pressed.
  SceneObject& menu = scene.createObject("MainMenu");
  ScreenKit::button(scene, canvas, kPlay, {0, -420}, {560, 190}, ScreenKit::kGo, "PLAY",
                    [ref = Ref<SceneObject>(menu)] {
                      // The driver is looked up at press time because it does not exist yet when
                      // this handler is made; capturing it here directly is not possible.
                      if (!ref) return;
                      if (auto* m = ref->getComponent<MainMenuBehavior>()) m->goToInGame();
                    });
  DailyRewardPanelBehavior& daily = buildDailyReward(scene);
  // The sibling apps' panel opens over the menu when the configuration says so.
  (void)CrossPromotionBuilder::build(scene, GameContent::shared(), true);
  FaderBuilder::build(scene);
  (void)GameSoundBuilder::buildForMenu(scene);
  menu.addComponent<MainMenuBehavior>().dailyReward = daily;
}

DailyRewardPanelBehavior& MenuSceneBuilder::buildDailyReward(Scene& scene) {
  SceneObject& dialogs = ScreenKit::canvas(scene, "DailyRewardCanvas", kDailyRewardOrder);
  SceneObject& root = ScreenKit::screen(scene, dialogs, kDailyRewardPanel, kPanelSize);
  Animator& anim = root.addComponent<Animator>();
  // Unscaled time keeps the show and hide animation running whatever the game's time scale is.
  anim.updateMode = Animator::UpdateMode::UnscaledTime;
  anim.addShowHide(kShowSeconds);
  SceneObject& panel = ScreenKit::panelOf(root);
  ScreenKit::label(scene, panel, "Title", {0, 540}, {900, 120}, 84, "DAILY REWARD").color =
      ScreenKit::kGold;
  ScreenKit::label(scene, panel, "Hint", {0, 450}, {900, 60}, 36,
                   "come back every day: day 7 pays the most");
  for (int day = 0; day < DailyRewardPanelBehavior::kDays; ++day) buildDayItem(scene, panel, day);
  DailyRewardPanelBehavior& behavior = root.addComponent<DailyRewardPanelBehavior>();
  // Built after the behaviour because the handler captures a reference to it.
  ScreenKit::button(scene, panel, kCollect, {0, -500}, {520, 160}, ScreenKit::kGo, "COLLECT",
                    [ref = Ref<DailyRewardPanelBehavior>(behavior)] {
                      if (ref) ref->receiveReward();
                    });
  return behavior;
}

void MenuSceneBuilder::buildDayItem(Scene& scene, SceneObject& panel, int day) {
  const bool last = day == DailyRewardPanelBehavior::kDays - 1;
  UIImage& item = ScreenKit::image(scene, panel, fmt::format("Day{}", day + 1), itemPosition(day),
                                   kItemSize, last ? kLastDay : kItem);
  SceneObject& o = item.sceneObject();
  ScreenKit::label(scene, o, "Day", {0, 125}, {200, 60}, 40, fmt::format("DAY {}", day + 1));
  ScreenKit::label(scene, o, "Reward", {0, -20}, {205, 200}, 32, rewardText(day)).color =
      ScreenKit::kGold;
  // The marker: a gold frame with a tag, over the item until it is parked away.
  SceneObject& marker = ScreenKit::rect(scene, &o, "Highlight", {0, 0}, kItemSize);
  const float w = kItemSize.x, h = kItemSize.y;
  // Each bar lies inside the item's edge. The top one is centred at (340 - 12) / 2 = 164 and so
  // spans 158 to 170, where 170 is half the item's height.
  ScreenKit::image(scene, marker, "Top", {0, (h - kMarkerBar) / 2}, {w, kMarkerBar},
                   ScreenKit::kGold);
  ScreenKit::image(scene, marker, "Bottom", {0, (kMarkerBar - h) / 2}, {w, kMarkerBar},
                   ScreenKit::kGold);
  ScreenKit::image(scene, marker, "Left", {(kMarkerBar - w) / 2, 0}, {kMarkerBar, h},
                   ScreenKit::kGold);
  ScreenKit::image(scene, marker, "Right", {(w - kMarkerBar) / 2, 0}, {kMarkerBar, h},
                   ScreenKit::kGold);
  // Spans -160 to -110, running 2 units into the bottom bar so that the two gold shapes join.
  ScreenKit::image(scene, marker, "TagBack", {0, -135}, {160, 50}, ScreenKit::kGold);
  ScreenKit::label(scene, marker, "Tag", {0, -135}, {150, 44}, 30, "TODAY").color = kItem;
  DailyRewardItemBehavior& behavior = o.addComponent<DailyRewardItemBehavior>();
  behavior.highlightItem = marker;
  behavior.hidePos = kMarkerHidePos;
}
