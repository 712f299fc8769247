/*
 * Creates the wheel of fortune, piggy bank and VIP screens and the bonus pop-up as scene objects,
 * and hands the controller what it needs through gm.wiring(). The bonus step runs first because it
 * fills listSprite, the icon list that the three screens then read through iconOf(). Each screen
 * is made inside a scene batch: root and show/hide animator, then the behavior, then labels,
 * pictures and buttons, whose references go into the behavior's fields. Clicks reach the behavior
 * through call(), which checks that it still exists. Nothing here pays out or spends; that is left
 * to the behaviors.
 */
#include "scenes/RewardScreensBuilder.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "play/control/GameMonitor.h"
#include "play/field/BonusItemBehavior.h"
#include "progress/CoinBurstBehavior.h"
#include "progress/PiggyBankPanelBehavior.h"
#include "progress/VipPanelBehavior.h"
#include "progress/WheelOfFortunePanelBehavior.h"
#include "record/RewardContent.h"
#include "scenes/ResultScreensBuilder.h"
#include "scenes/RewardPictures.h"
#include "scenes/ScreenKit.h"

namespace {
constexpr float kShowSeconds = 0.3f;
// Must stay above 1.0, the time at which the pop-up's fade starts.
constexpr float kBonusSeconds = 1.4f;
// The claim clip also has keys at fixed times up to 0.45 s and an event at 0.3 s, so a new length
// means moving those too.
constexpr float kClaimSeconds = 0.6f;
// Distance in canvas units from the disc's centre to each icon, inside the 380 half-width of the
// 760-unit disc picture.
constexpr float kSegmentRadius = 250;
// Far enough that pop-ups 0.4 s apart do not overlap on their way up.
constexpr float kBonusRise = 560;
constexpr Color kBonusBack{0.28f, 0.2f, 0.06f, 0.92f};
constexpr Color kTitle{0.98f, 0.8f, 0.25f, 1};

// The disc's segment colours; segment k is 60 k degrees clockwise from the top of the disc.
constexpr std::array<Color, WheelOfFortunePanelBehavior::kSegmentCount> kSegmentColors = {{
    {0.85f, 0.35f, 0.3f, 1},
    {0.3f, 0.45f, 0.85f, 1},
    {0.3f, 0.65f, 0.4f, 1},
    {0.85f, 0.55f, 0.2f, 1},
    {0.55f, 0.35f, 0.75f, 1},
    {0.25f, 0.6f, 0.7f, 1},
}};

// Index into the controller's listSprite of each reward kind's icon.
int iconOf(BonusItem item) {
  // Indexed by the enum's numeric value and not range-checked, so a new reward kind needs an entry
  // here and in nameOf(). Value 1 gives index 2, the diamond; value 5 gives index 3, the triple
  // ball.
  constexpr int kIcon[] = {0, 2, 1, 4, 5, 3};
  return kIcon[static_cast<int>(item)];
}

// Uses the same enum order as iconOf(). The smaller and larger kinds of gold and of shoot balls
// share a name, so the text alone does not identify the kind.
const char* nameOf(BonusItem item) {
  constexpr const char* kName[] = {"GOLD",        "DIAMONDS",    "GOLD",
                                   "SHOOT BALLS", "SHOOT BALLS", "TRIPLE BALLS"};
  return kName[static_cast<int>(item)];
}

// Base is deduced apart from Screen because the address of an inherited method has the base
// class's type; with one parameter such a method would not match. The returned function holds a
// Ref rather than a plain reference, so a click after the screen is gone does nothing.
template <class Screen, class Base>
std::function<void()> call(Screen& s, void (Base::*f)()) {
  return [ref = Ref<Screen>(s), f] {
    if (Screen* p = ref.get()) (p->*f)();
  };
}

// Unscaled time lets the fade run at its normal speed while game time is slowed or stopped. The
// callers add it before the screen's behavior and keep that order.
Animator& addShowHide(SceneObject& root) {
  Animator& a = root.addComponent<Animator>();
  a.updateMode = Animator::UpdateMode::UnscaledTime;
  a.addShowHide(kShowSeconds, "");
  return a;
}

void title(Scene& scene, SceneObject& panel, float y, const char* text) {
  ScreenKit::label(scene, panel, "Title", {0, y}, {800, 110}, 72, text).color = kTitle;
}

// The icon and amount get no texture or text here; they belong to the single pop-up and are filled
// in through the behavior's fields.
Template bonusItemTemplate() {
  return Template("BonusItem", [](SceneObject& root) {
    Scene& scene = root.scene();
    RectTransform& r = root.addComponent<RectTransform>();
    r.sizeDelta = {340, 130};
    // Lets the alpha keys below fade the back, the icon and the amount together.
    root.addComponent<CanvasGroup>();
    root.addComponent<UIImage>().color = kBonusBack;
    Animator& a = root.addComponent<Animator>();
    a.updateMode = Animator::UpdateMode::UnscaledTime;
    AnimationClip show("show", kBonusSeconds);
    // Pops up past full size and settles by 0.3 s, while rising 560 units in 1.4 s, about 400 a
    // second. Two pop-ups 0.4 s apart are thus about 160 units apart, more than the 130-unit
    // height. Alpha has its first key at 1.0 s, so the fade takes the last 0.4 s.
    show.key(AnimationClip::Property::Scale, 0, 0)
        .key(AnimationClip::Property::Scale, 0.2f, 1.15f)
        .key(AnimationClip::Property::Scale, 0.3f, 1)
        .key(AnimationClip::Property::PositionY, 0, 0)
        .key(AnimationClip::Property::PositionY, kBonusSeconds, kBonusRise)
        .key(AnimationClip::Property::Alpha, 1.0f, 1)
        .key(AnimationClip::Property::Alpha, kBonusSeconds, 0)
        .endEvent("doneShow");
    a.addState(show);
    BonusItemBehavior& b = root.addComponent<BonusItemBehavior>();
    b.icon = ScreenKit::image(scene, root, "Icon", {-95, 0}, {100, 100}, Color::white());
    b.txtAmount = ScreenKit::label(scene, root, "Amount", {55, 0}, {210, 100}, 60);
    b.txtAmount->color = ScreenKit::kGold;
  });
}
}  // namespace

void RewardScreensBuilder::build(Scene& scene, GameMonitor& gm) {
  build(scene, gm, RewardContent::shared());
}

void RewardScreensBuilder::build(Scene& scene, GameMonitor& gm, const RewardContent& content) {
  // Keep this first: the builders below read listSprite with at(), which throws if the list is
  // still empty.
  buildBonusItems(scene, gm);
  SceneObject& canvas = ScreenKit::canvas(scene, "RewardCanvas", kScreenOrder);
  buildWheel(scene, canvas, gm, content);
  buildPiggyBank(scene, canvas, gm);
  buildVip(scene, canvas, gm, content);
}

void RewardScreensBuilder::buildBonusItems(Scene& scene, GameMonitor& gm) {
  SceneObject& canvas = ScreenKit::canvas(scene, "BonusCanvas", kBonusOrder);
  // A zero-size anchor point 250 units above the middle; the pop-up's rise is measured from here.
  gm.wiring().bonusItemContainer = ScreenKit::rect(scene, &canvas, kBonusItems, {0, 250}, {0, 0});
  gm.wiring().bonusItemTemplate = bonusItemTemplate();
  const auto icons = RewardPictures::icons();
  // Replaces the list instead of appending, so the indices from iconOf() still hold after a second
  // build.
  gm.wiring().listSprite.assign(icons.begin(), icons.end());
}

void RewardScreensBuilder::buildWheel(Scene& scene, SceneObject& canvas, const GameMonitor& gm,
                                      const RewardContent& content) {
  // Closed by endBatch() at the bottom. All the behavior's fields are assigned in between, so new
  // wiring belongs inside the pair, and an early return would leave the batch open.
  scene.beginBatch();
  SceneObject& root = ScreenKit::screen(scene, canvas, kWheelPanel, {1000, 1500});
  addShowHide(root);
  WheelOfFortunePanelBehavior& w = root.addComponent<WheelOfFortunePanelBehavior>();
  SceneObject& panel = ScreenKit::panelOf(root);
  title(scene, panel, 650, "WHEEL OF FORTUNE");
  ScreenKit::label(scene, panel, "TicketTitle", {-90, 545}, {300, 70}, 46, "TICKETS:");
  w.txtTicketNum = ScreenKit::label(scene, panel, "Tickets", {110, 545}, {200, 70}, 50);
  w.txtTicketNum->color = ScreenKit::kGold;
  UIImage& disc = ScreenKit::image(scene, panel, "Wheel", {0, 40}, {760, 760}, Color::white());
  disc.texture = RewardPictures::wheel(kSegmentColors);
  disc.raycastTarget = false;
  // The icons below are children of the disc, so turning this one object carries them and their
  // amounts along.
  w.wheel = disc.sceneObject();
  for (size_t k = 0; k < kSegmentColors.size(); ++k) {
    // One content entry fills both the behavior's lists and the drawn icon, so the segment shown
    // and the reward held for it agree. The content needs an entry for each of the segments.
    const WheelSegmentContent& s = content.wheel[k];
    w.listItem[k] = s.item;
    w.listAmount[k] = s.amount;
    const float a = static_cast<float>(k) * WheelOfFortunePanelBehavior::kSegmentAngle *
                    std::numbers::pi_v<float> / 180.0f;
    // Sine for x and cosine for y put segment 0 at the top and count clockwise, matching the
    // painted disc. Segment 1, at 60 degrees, lands at about (216, 125); segment 3 at (0, -250).
    const Vec2 at{kSegmentRadius * std::sin(a), kSegmentRadius * std::cos(a)};
    UIImage& icon = ScreenKit::image(scene, disc.sceneObject(), "Segment" + std::to_string(k), at,
                                     {110, 110}, Color::white());
    icon.texture = gm.wiring().listSprite.at(static_cast<size_t>(iconOf(s.item)));
    icon.raycastTarget = false;
    ScreenKit::label(scene, icon.sceneObject(), "Amount", {0, -80}, {200, 56}, 44,
                     std::to_string(s.amount));
  }
  // The pointer over the top of the disc: a square on its corner.
  UIImage& pointer = ScreenKit::image(scene, panel, "Pointer", {0, 430}, {70, 70}, kTitle);
  // A child of the panel, so it stays still while the disc turns. The disc's top edge is at 40 +
  // 380 = 420; the turned square reaches about 49 units below its centre at 430, so its tip
  // overlaps the rim by about 40.
  pointer.transform().localEulerAngles = {0, 0, 45};
  pointer.raycastTarget = false;
  w.btnSpin = ScreenKit::button(scene, panel, kSpin, {0, -470}, {560, 130}, ScreenKit::kGo,
                                "SPIN: 1 TICKET", call(w, &WheelOfFortunePanelBehavior::spin));
  // Takes the same place as the ticket button and is drawn after it, so it covers that one
  // whenever both are active. The behavior holds both so that it can choose between them.
  w.btnSpinDiamond =
      ScreenKit::button(scene, panel, kSpinDiamond, {0, -470}, {560, 130}, ScreenKit::kNeutral,
                        "SPIN: 1 DIAMOND", call(w, &WheelOfFortunePanelBehavior::spinDiamond));
  ScreenKit::button(scene, panel, ScreenKit::kClose, {0, -630}, {400, 110}, ScreenKit::kBack,
                    "CLOSE", call(w, &WheelOfFortunePanelBehavior::hide));
  scene.endBatch();
}

void RewardScreensBuilder::buildPiggyBank(Scene& scene, SceneObject& canvas,
                                          const GameMonitor& gm) {
  scene.beginBatch();
  SceneObject& root = ScreenKit::screen(scene, canvas, kPiggyBankPanel, {880, 1180});
  Animator& a = addShowHide(root);
  // The pig shakes and the hoard pays out halfway through.
  AnimationClip claim("claim", kClaimSeconds);
  // A path by name from the root: "Panel" comes from ScreenKit::screen() and "Pig" is the image
  // made further down. Renaming either one cuts the clip off from its target.
  const std::string pig = "Panel/Pig";
  claim.key(AnimationClip::Property::Scale, 0, 1, pig)
      .key(AnimationClip::Property::Scale, 0.15f, 1.2f, pig)
      .key(AnimationClip::Property::Scale, 0.3f, 0.9f, pig)
      .key(AnimationClip::Property::Scale, 0.45f, 1.1f, pig)
      .key(AnimationClip::Property::Scale, kClaimSeconds, 1, pig)
      .event(0.3f, "showCoin");
  a.addState(claim);
  PiggyBankPanelBehavior& p = root.addComponent<PiggyBankPanelBehavior>();
  SceneObject& panel = ScreenKit::panelOf(root);
  title(scene, panel, 480, "PIGGY BANK");
  ScreenKit::label(scene, panel, "Text", {0, 380}, {760, 80}, 40,
                   "Gold saved up while you were away.");
  UIImage& picture = ScreenKit::image(scene, panel, "Pig", {0, 110}, {400, 400}, Color::white());
  picture.texture = RewardPictures::pig();
  picture.raycastTarget = false;
  // Over the pig, drawn after it: the coins fly from its slot.
  CoinBurstBehavior& coins =
      ScreenKit::rect(scene, &panel, "Coins", {0, 210}, {0, 0}).addComponent<CoinBurstBehavior>();
  // A zero-size rectangle 100 units above the pig's centre marks where the coins start.
  coins.coinSprite = gm.wiring().listSprite.at(static_cast<size_t>(iconOf(BonusItem::Gold)));
  p.coinParticle = coins;
  p.txtGoldNum = ScreenKit::label(scene, panel, "Gold", {0, -150}, {760, 90}, 60);
  p.txtGoldNum->color = ScreenKit::kGold;
  ScreenKit::button(scene, panel, kClaim, {0, -285}, {520, 120}, ScreenKit::kNeutral, "CLAIM",
                    call(p, &PiggyBankPanelBehavior::claim));
  ScreenKit::button(scene, panel, ResultScreensBuilder::kWatch, {0, -420}, {520, 120},
                    ScreenKit::kGo, "VIDEO: CLAIM X2", call(p, &PiggyBankPanelBehavior::showAd));
  ScreenKit::button(scene, panel, ScreenKit::kClose, {0, -540}, {360, 90}, ScreenKit::kBack,
                    "CLOSE", call(p, &PiggyBankPanelBehavior::hide));
  scene.endBatch();
}

void RewardScreensBuilder::buildVip(Scene& scene, SceneObject& canvas, const GameMonitor& gm,
                                    const RewardContent& content) {
  scene.beginBatch();
  SceneObject& root = ScreenKit::screen(scene, canvas, kVipPanel, {880, 1000});
  addShowHide(root);
  VipPanelBehavior& v = root.addComponent<VipPanelBehavior>();
  // Set before bundle() is read: the rows below are written once, from what it returns at that
  // moment.
  v.gold = content.vipGold;
  SceneObject& panel = ScreenKit::panelOf(root);
  title(scene, panel, 400, "VIP ALLOWANCE");
  ScreenKit::label(scene, panel, "Text", {0, 290}, {760, 80}, 42, "Every 24 hours:");
  // Rows step down by 85 from 200, and the ticket line takes the slot after the last one. Five
  // lines fit: the fifth sits at -140 and ends at -175, just above the countdown's top edge at
  // -180.
  float y = 200;
  for (const auto& [item, amount] : v.bundle()) {
    const std::string text = std::to_string(amount) + " " + nameOf(item);
    ScreenKit::image(scene, panel, "Icon " + text, {-250, y}, {70, 70}, Color::white()).texture =
        gm.wiring().listSprite.at(static_cast<size_t>(iconOf(item)));
    ScreenKit::label(scene, panel, text, {60, y}, {520, 70}, 44, text,
                     UILabel::Alignment::MiddleLeft);
    y -= 85;
  }
  // Tickets do not come from bundle(), so their line is added by hand, without an icon. It keeps
  // the same left edge as the other texts.
  const std::string tickets =
      std::to_string(static_cast<int>(VipPanelBehavior::kTickets)) + " WHEEL TICKETS";
  ScreenKit::label(scene, panel, tickets, {60, y}, {520, 70}, 44, tickets,
                   UILabel::Alignment::MiddleLeft);
  v.time = ScreenKit::label(scene, panel, "Countdown", {0, -220}, {700, 80}, 54);
  v.time->color = ScreenKit::kGold;
  v.btnVipReward = ScreenKit::button(scene, panel, kCollect, {0, -330}, {520, 120}, ScreenKit::kGo,
                                     "COLLECT", call(v, &VipPanelBehavior::onCollectClicked));
  ScreenKit::button(scene, panel, ScreenKit::kClose, {0, -440}, {360, 90}, ScreenKit::kBack,
                    "CLOSE", call(v, &VipPanelBehavior::hide));
  scene.endBatch();
}
