/*
 * Builds the skill panel, the upgrade menu, the overdrive dialog and the unlock banner, together
 * with the two corner buttons that open the first two. Prices, skills and features come from the
 * skill content and are copied into the row and banner behaviors, which do the buying and showing.
 * Three canvases set the drawing order: corner buttons lowest, then the two screens, then the
 * dialog and the banner. Handlers hold a Ref to their behavior and check it at each click. The
 * animator goes on before the behavior wherever a screen has one.
 */
#include "scenes/UpgradeScreensBuilder.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "play/field/ButtonTouchDetectBehavior.h"
#include "progress/DialogOverdriveBehavior.h"
#include "progress/EnduranceLevelUpItem.h"
#include "progress/EnergyLevelUpItem.h"
#include "progress/LevelUpItem.h"
#include "progress/ScrollListBehavior.h"
#include "progress/SpeedLevelUpItem.h"
#include "progress/UnlockPanelBehavior.h"
#include "progress/UnlockedSkillPanelBehavior.h"
#include "progress/UpgradeMenuBehavior.h"
#include "record/SkillContent.h"
#include "scenes/ScreenKit.h"

namespace {
// Screens above the in-play overlay; the dialog and the banner above the screens.
constexpr int kButtonOrder = 5;
// Higher than kButtonOrder, so an open screen is drawn over the corner buttons.
constexpr int kScreenOrder = 10;
constexpr int kDialogOrder = 20;
// The menu places its rows 140 apart, which leaves a gap of 16.
constexpr float kCounterRowHeight = 124;
const Color kPanelColor{0.09f, 0.11f, 0.18f, 0.96f};
const Color kRowColor{0.16f, 0.19f, 0.29f, 1};
const Color kBuyColor{0.26f, 0.62f, 0.36f, 1};
const Color kCloseColor{0.62f, 0.26f, 0.28f, 1};
const Color kDiamondColor{0.3f, 0.55f, 0.95f, 1};
const Color kNeutralColor{0.25f, 0.3f, 0.45f, 1};
const Color kAboutColor{0.72f, 0.78f, 0.9f, 1};
const Color kMissingColor{1, 0.62f, 0.55f, 1};
// A button the gold does not reach: dark and washed out, its caption still readable.
const Color kOutOfReachTint{0.5f, 0.5f, 0.55f, 1};
constexpr Vec2 kRowSize{860, 96};
// From one row's top to the next: the 96-unit row plus a gap of 8.
constexpr float kRowPitch = 104;
// Extra width to the right of the rows, kept for the scroll arrows.
constexpr float kArrowColumn = 100;
constexpr int kSkillPanelRows = 10;

// The local helpers differ from ScreenKit's: the parent is required here, and button() also
// accepts an anchor, which the corner buttons need.
SceneObject& rect(Scene& scene, SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                  Vec2 anchor = {0.5f, 0.5f}) {
  SceneObject& o = scene.createObject(name, &parent);
  RectTransform& r = o.addComponent<RectTransform>();
  r.setAnchors(anchor, anchor);
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return o;
}

UILabel& label(Scene& scene, SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size,
               float fontSize, UILabel::Alignment align = UILabel::Alignment::MiddleCenter) {
  UILabel& l = rect(scene, parent, name, pos, size).addComponent<UILabel>();
  l.fontSize = fontSize;
  l.alignment = align;
  l.overflow = UILabel::Overflow::Shrink;
  return l;
}

UIImage& image(Scene& scene, SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size,
               Color color) {
  UIImage& img = rect(scene, parent, name, pos, size).addComponent<UIImage>();
  img.color = color;
  return img;
}

// A coloured button with a caption; the pad stops following the pointer while over it.
UIButton& button(Scene& scene, SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                 Color color, const std::string& caption, std::function<void()> onClick,
                 Vec2 anchor = {0.5f, 0.5f}) {
  SceneObject& o = rect(scene, parent, name, pos, size, anchor);
  UIImage& img = o.addComponent<UIImage>();
  img.color = color;
  UIButton& b = o.addComponent<UIButton>();
  b.targetGraphic = img;
  b.onClick.addListener(std::move(onClick));
  o.addComponent<ButtonTouchDetectBehavior>();
  label(scene, o, "Caption", {0, 0}, size - Vec2{16, 12}, 40).text = caption;
  return b;
}

// A screen: a full panel that catches the pointer (so nothing behind it is touched).
SceneObject& screen(Scene& scene, SceneObject& canvas, const std::string& name, Vec2 size) {
  // Unlike ScreenKit::screen(), the root is itself the panel: there is no backdrop and no child
  // named "Panel", so ScreenKit::panelOf() does not apply. Children are placed from the panel's
  // centre.
  SceneObject& o = rect(scene, canvas, name, {0, 0}, size);
  o.addComponent<UIImage>().color = kPanelColor;
  return o;
}

// A show/hide animator on a screen's object, added before the screen so its awake binds it.
void addShowHide(SceneObject& o) {
  Animator& a = o.addComponent<Animator>();
  // Keeps the animation running at normal speed when game time is slowed or stopped.
  a.updateMode = Animator::UpdateMode::UnscaledTime;
  a.addShowHide();
}

SceneObject& canvas(Scene& scene, const std::string& name, int order) {
  SceneObject& o = scene.createObject(name);
  o.addComponent<Canvas>().setSortingOrder(order);
  return o;
}

// The enum's value is the index into the name table, so the two have to keep the same order.
std::string skillName(SkillType s) {
  return std::string(kSkillTypeNames[static_cast<size_t>(s)]);
}

// "LeftGunItemChance" reads as "Left Gun Item Chance".
std::string skillTitle(SkillType s) {
  std::string title;
  for (char c : skillName(s)) {
    // The first letter gets no space before it. Each later capital does, so an abbreviation in a
    // skill name would come out with its letters spread apart.
    if (c >= 'A' && c <= 'Z' && !title.empty()) title += ' ';
    title += c;
  }
  return title;
}

// One line on what a level of the skill does.
std::string skillAbout(SkillType s) {
  // There is no default case, so compilers can warn when a new skill lacks a line. A value outside
  // the cases gets an empty text.
  switch (s) {
    case SkillType::BallNum:
      return "One more ball at every launch";
    case SkillType::CloneNum:
      return "The pad clones more balls";
    case SkillType::PadSize:
      return "A wider pad";
    case SkillType::LeftGun:
      return "A gun on the pad's left side";
    case SkillType::RightGun:
      return "A gun on the pad's right side";
    case SkillType::MoneyMultiplier:
      return "More gold from every hit";
    case SkillType::LeftGunDamage:
      return "Left gun bullets hit harder";
    case SkillType::BallDamage:
      return "Balls hit harder";
    case SkillType::RightGunDamage:
      return "Right gun bullets hit harder";
    case SkillType::BallCollectGold:
      return "Ball hits pay extra gold";
    case SkillType::LeftGunItemChance:
      return "Left gun hits drop more pick-ups";
    case SkillType::RightGunItemChance:
      return "Right gun hits drop more pick-ups";
    case SkillType::MoneyDropValue:
      return "Coin pick-ups are worth more";
  }
  return {};
}

// Builds one row of the upgrade menu for any of the counter item types. The caller names Row
// explicitly and passes the method to run on a purchase click; the title serves as both the
// object's name and the visible text.
template <class Row>
Row& addCounterRow(Scene& scene, SceneObject& menu, const std::string& title,
                   const std::vector<int>& prices, float y, void (Row::*press)()) {
  SceneObject& o = rect(scene, menu, title, {0, y}, {820, kCounterRowHeight});
  o.addComponent<UIImage>().color = kRowColor;
  Row& row = o.addComponent<Row>();
  row.moneyCost = prices;
  // Two lines share the left part: name and level at 24, the effect text at -30. The button and
  // the missing-gold line fill the right part.
  label(scene, o, "Name", {-225, 24}, {330, 50}, 40, UILabel::Alignment::MiddleLeft).text = title;
  row.level = label(scene, o, "Level", {-5, 24}, {100, 50}, 34);
  row.txtEffect =
      label(scene, o, "Effect", {-120, -30}, {550, 36}, 24, UILabel::Alignment::MiddleLeft);
  row.txtEffect->color = kAboutColor;
  const Ref<Row> ref = row;
  UIButton& buy = button(scene, o, UpgradeScreensBuilder::kBuy, {275, 12}, {230, 66}, kBuyColor, "",
                         [ref, press] {
                           // Goes through get() because the member-pointer call needs a plain
                           // pointer.
                           if (ref) (ref.get()->*press)();
                         });
  buy.disabledTint = kOutOfReachTint;
  row.btnBuy = buy;
  // The price is written on the button itself: button() made this caption with an empty text, and
  // it is found again by its name. Renaming the caption there would break this look-up.
  row.cost = buy.sceneObject().findChild("Caption")->getComponent<UILabel>();
  row.txtMissing = label(scene, o, "Missing", {275, -38}, {230, 26}, 22);
  row.txtMissing->color = kMissingColor;
  return row;
}

// A plain colour swatch: four equal texels, which look the same at any size the picture is
// stretched to. Each call creates another texture.
uint32_t featurePicture(const FeatureContent& f) {
  return TextureStore::create("feature " + f.name, 2, 2, std::vector<Color>(4, f.color));
}
}  // namespace

void UpgradeScreensBuilder::build(Scene& scene, const SkillContent& content) {
  SceneObject& buttons = canvas(scene, "UpgradeButtonCanvas", kButtonOrder);
  SceneObject& screens = canvas(scene, "UpgradeCanvas", kScreenOrder);
  // Both screen builders also take the button canvas, because the opening button has to stay
  // usable while its screen is hidden.
  buildSkillPanel(scene, screens, buttons, content);
  buildUpgradeMenu(scene, screens, buttons, content);
  SceneObject& dialogs = canvas(scene, "DialogCanvas", kDialogOrder);
  buildOverdriveDialog(scene, dialogs);
  buildUnlockBanner(scene, dialogs, content);
}

void UpgradeScreensBuilder::buildSkillPanel(Scene& scene, SceneObject& canvas, SceneObject& buttons,
                                            const SkillContent& content) {
  // Locked rows are inactive, so the list packs the unlocked ones without gaps.
  const Vec2 listSize = rowListSize(kSkillPanelRows);
  // The 360 covers the heading above the list and the close button below it. Ten rows make a list
  // of 1040 and a panel of 1400: the list starts 190 below the top edge, at 510, and ends at -530,
  // leaving 170 for the close button.
  const float height = listSize.y + 360;
  SceneObject& o = screen(scene, canvas, kUnlockedSkillPanel, {1000, height});
  label(scene, o, "Title", {0, height / 2 - 70}, {600, 90}, 64).text = "SKILLS";
  UILabel& gold = label(scene, o, "Gold", {0, height / 2 - 150}, {800, 70}, 44);
  ScrollListBehavior& list =
      buildRowList(scene, o, {0, height / 2 - 190 - listSize.y / 2}, kSkillPanelRows, content);
  addShowHide(o);
  UnlockedSkillPanelBehavior& panel = o.addComponent<UnlockedSkillPanelBehavior>();
  panel.txtGoldNum = gold;
  panel.rowList = list;
  // Shared by the two buttons below: CLOSE on the panel and SKILLS on the other canvas.
  const Ref<UnlockedSkillPanelBehavior> ref = panel;
  button(scene, o, ScreenKit::kClose, {0, -height / 2 + 70}, {320, 90}, kCloseColor, "CLOSE",
         [ref] {
           if (ref) ref->hide();
         });
  // Anchored to the canvas's top left corner, so the position counts from there: the centre is 150
  // to the right and 190 down, and the left edge is 20 from the side.
  button(scene, buttons, "SkillsButton", {150, -190}, {260, 90}, kBuyColor, "SKILLS",
         [ref] {
           if (ref) ref->show();
         },
         {0, 1});
}

void UpgradeScreensBuilder::buildUpgradeMenu(Scene& scene, SceneObject& canvas,
                                             SceneObject& buttons, const SkillContent& content) {
  SceneObject& o = screen(scene, canvas, kUpgradeMenu, {900, 820});
  label(scene, o, "Title", {0, 330}, {600, 90}, 64).text = "UPGRADES";
  // No show/hide animator is added to this screen, unlike the skill panel, the dialog and the
  // banner.
  UpgradeMenuBehavior& menu = o.addComponent<UpgradeMenuBehavior>();
  menu.gold = label(scene, o, "Gold", {0, 240}, {800, 70}, 44);
  menu.endurance = addCounterRow<EnduranceLevelUpItem>(
      scene, o, "Endurance", content.enduranceCost, 110, &EnduranceLevelUpItem::upgradeEndurance);
  menu.energy = addCounterRow<EnergyLevelUpItem>(scene, o, "Energy", content.energyCost, -30,
                                                 &EnergyLevelUpItem::upgradeEnergy);
  menu.speed = addCounterRow<SpeedLevelUpItem>(scene, o, "Speed", content.speedCost, -170,
                                               &SpeedLevelUpItem::upgradeSpeed);
  // Finds the rows through their common base type, so a further counter row gets its link to the
  // menu as well. It has to run after the last addCounterRow() call; passing true takes in
  // inactive rows too.
  for (CounterLevelUpItem* row : o.getComponentsInChildren<CounterLevelUpItem>(true))
    row->upgradeMenu = menu;
  const Ref<UpgradeMenuBehavior> ref = menu;
  button(scene, o, ScreenKit::kClose, {0, -320}, {320, 90}, kCloseColor, "CLOSE", [ref] {
    if (ref) ref->hide();
  });
  // The mirror image of the skills button, measured from the top right corner.
  button(scene, buttons, "UpgradesButton", {-150, -190}, {260, 90}, kBuyColor, "UPGRADES",
         [ref] {
           if (ref) ref->show();
         },
         {1, 1});
}

void UpgradeScreensBuilder::buildOverdriveDialog(Scene& scene, SceneObject& canvas) {
  SceneObject& o = screen(scene, canvas, kDialogOverdrive, {900, 620});
  label(scene, o, "Title", {0, 230}, {600, 90}, 60).text = "OVERDRIVE";
  // Left empty; the dialog holds the label and supplies the wording.
  UILabel& text = label(scene, o, "Text", {0, 60}, {800, 220}, 44);
  addShowHide(o);
  DialogOverdriveBehavior& d = o.addComponent<DialogOverdriveBehavior>();
  d.txtText = text;
  const Ref<DialogOverdriveBehavior> ref = d;
  // Gold and diamond have handlers of their own, and cancelling only hides the dialog. The three
  // buttons are 260 wide and 280 apart, so they stand 20 apart. All go into fields, which lets the
  // dialog change each one.
  d.btnOK = button(scene, o, kOk, {-280, -160}, {260, 100}, kBuyColor, "GOLD", [ref] {
    if (ref) ref->OK();
  });
  d.btnOKDiamond =
      button(scene, o, "OKDiamond", {0, -160}, {260, 100}, kDiamondColor, "DIAMOND", [ref] {
        if (ref) ref->OKDiamond();
      });
  d.btnCancel = button(scene, o, kCancel, {280, -160}, {260, 100}, kCloseColor, "CANCEL", [ref] {
    if (ref) ref->hide();
  });
}

void UpgradeScreensBuilder::buildUnlockBanner(Scene& scene, SceneObject& canvas,
                                              const SkillContent& content) {
  SceneObject& o = screen(scene, canvas, kUnlockPanel, {800, 700});
  label(scene, o, "Title", {0, 270}, {700, 90}, 56).text = "NEW FEATURE UNLOCKED";
  UIImage& picture = image(scene, o, "Picture", {0, 50}, {280, 280}, Color::white());
  UILabel& name = label(scene, o, "Name", {0, -150}, {700, 90}, 52);
  addShowHide(o);
  UnlockPanelBehavior& banner = o.addComponent<UnlockPanelBehavior>();
  // Picture and name start blank; the lists filled below hold what can be shown in them.
  banner.unlockedFeatures = picture;
  banner.unlockedFeatureName = name;
  // Both lists grow by one entry per feature, in content order, so an index means the same feature
  // in each. Never add to one without the other.
  for (const FeatureContent& f : content.features) {
    banner.listUnlockedFeaturesSprite.push_back(featurePicture(f));
    banner.listUnlockedFeaturesName.push_back(f.name);
  }
  const Ref<UnlockPanelBehavior> ref = banner;
  banner.btnOK = button(scene, o, kOk, {0, -270}, {300, 100}, kBuyColor, "OK", [ref] {
    if (ref) ref->hide();
  });
}

// Makes one skill row and copies its prices and overdrive limits from the content, so the row does
// not refer back to the content for them. The name, such as "LevelUpPadSize", uses the raw skill
// name, not the spaced title.
LevelUpItem& UpgradeScreensBuilder::buildLevelUpItem(Scene& scene, SceneObject& list,
                                                     const SkillRowContent& c) {
  // Laid out for kRowSize; the scroll list sets the row's own rectangle.
  SceneObject& o = rect(scene, list, "LevelUp" + skillName(c.skillType), {0, 0}, kRowSize);
  o.addComponent<UIImage>().color = kRowColor;
  o.addComponent<CanvasGroup>();
  LevelUpItem& item = o.addComponent<LevelUpItem>();
  item.skillType = c.skillType;
  item.moneyCost = c.moneyCost;
  item.maxOverdrive = c.maxOverdrive;
  item.goldOverdriveCost = c.goldOverdriveCost;
  item.diamondOverdriveCost = c.diamondOverdriveCost;
  // The columns just fill the 860 width: the texts run from -425 to 75, the level from 75 to 185
  // and the button from 200 to 430, the row's right edge. Widening one means moving the others.
  label(scene, o, "Name", {-175, 20}, {500, 44}, 34, UILabel::Alignment::MiddleLeft).text =
      skillTitle(c.skillType);
  UILabel& about =
      label(scene, o, "About", {-175, -22}, {500, 34}, 24, UILabel::Alignment::MiddleLeft);
  about.text = skillAbout(c.skillType);
  about.color = kAboutColor;
  item.level = label(scene, o, "Level", {130, 0}, {110, 60}, 30);
  const Ref<LevelUpItem> ref = item;
  UIButton& buy = button(scene, o, kBuy, {315, 10}, {230, 60}, kBuyColor, "", [ref] {
    if (ref) ref->upgrade();
  });
  buy.disabledTint = kOutOfReachTint;
  item.btnBuy = buy;
  // The button's own caption doubles as the price label; it was created empty for that.
  item.cost = buy.sceneObject().findChild("Caption")->getComponent<UILabel>();
  item.txtMissing = label(scene, o, "Missing", {315, -34}, {230, 24}, 22);
  item.txtMissing->color = kMissingColor;
  return item;
}

// Lets a caller size its screen before the list exists. For ten rows it is 960 x 1040, arrow
// column included.
Vec2 UpgradeScreensBuilder::rowListSize(int visibleRows) {
  return {kRowSize.x + kArrowColumn, kRowPitch * static_cast<float>(visibleRows)};
}

// Builds a list area with the rows at its left and two tall arrows at its right. The rows sit in
// an object of their own, so scrolling them leaves the arrows in place.
ScrollListBehavior& UpgradeScreensBuilder::buildRowList(Scene& scene, SceneObject& parent, Vec2 pos,
                                                        int visibleRows,
                                                        const SkillContent& content) {
  const float height = rowListSize(visibleRows).y;
  const float listWidth = kRowSize.x;
  SceneObject& area = rect(scene, parent, kRowList, pos, rowListSize(visibleRows));
  // Shifted left by half the arrow column, so the rows span -480 to 380 of the 960-unit area.
  SceneObject& list = rect(scene, area, "Rows", {-kArrowColumn / 2, 0}, {listWidth, height});
  // The gaps between rows catch drags too.
  list.addComponent<UIImage>().color = Color{0, 0, 0, 0};
  ScrollListBehavior& scroll = list.addComponent<ScrollListBehavior>();
  // The row height given to the list includes the gap; the gap is passed as well so that the
  // visible row can be made 96 high.
  scroll.rowHeight = kRowPitch;
  scroll.rowGap = kRowPitch - kRowSize.y;
  scroll.visibleRows = visibleRows;
  // Makes a row for each skill in the content, whatever visibleRows is, and in content order. All
  // of them start at the same spot until layout() runs.
  for (const SkillRowContent& row : content.skills) buildLevelUpItem(scene, list, row);
  const Ref<ScrollListBehavior> ref = scroll;
  // Half the list width, 430, is also the middle of the arrow column, which runs from 380 to 480.
  const float arrowX = listWidth / 2;
  // Each arrow fills nearly half the height. With ten rows it is 500 tall and centred at 270 above
  // or below the middle, which leaves 40 between the two.
  const Vec2 arrow{kArrowColumn - 16, height / 2 - 20};
  scroll.btnUp = button(scene, area, kScrollUp, {arrowX, height / 4 + 10}, arrow, kNeutralColor,
                        "\u25B2", [ref] {
                          // Moves by one row less than a full page, so a row from the old view
                          // stays visible: nine rows when ten are shown. The count is read at the
                          // click, and it must be at least two for the arrows to move the list.
                          if (ref) ref->scrollBy(-(ref->visibleRows - 1));
                        });
  scroll.btnDown = button(scene, area, kScrollDown, {arrowX, -height / 4 - 10}, arrow,
                          kNeutralColor, "\u25BC", [ref] {
                            if (ref) ref->scrollBy(ref->visibleRows - 1);
                          });
  scroll.btnUp->disabledTint = kOutOfReachTint;
  scroll.btnDown->disabledTint = kOutOfReachTint;
  // Runs last, once the rows, sizes and arrows are all set, because it gives the rows their
  // places.
  scroll.layout();
  return scroll;
}
